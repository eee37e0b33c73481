#pragma once
// One dispatch list of the world: the components that override one hook, in execution order (lower
// order first, creation order among equals). A component keeps its place from the merge after it was
// added until it is destroyed; the place holds the component only while it may be called (live, and
// for frame hooks begun), so a phase reads nothing but the list and calls what it finds. Switching a
// component on or off writes its own place and nothing else, so one switched off and on again within a
// phase keeps its turn. Destroyed components leave a gap; Merge, between phases only, appends newcomers
// that come after every member, and otherwise (or once half the list is gaps) closes the gaps and
// inserts the newcomers in one pass.
#include <cstdint>
#include <vector>

#include "engine/core/FixedRunState.h"

namespace Engine {

class Component;

class HookList {
public:
    static constexpr std::uint32_t NoPlace = 0xFFFFFFFFu;
    // A component's place in one list; a copy of the component has none.
    using Place = FixedRunState<std::uint32_t, NoPlace>;
    // Which of a component's places is this list's.
    using PlaceMember = Place Component::*;

    HookList(PlaceMember place, bool needsBegun) : place(place), needsBegun(needsBegun) {}
    HookList(const HookList&) = delete;
    HookList& operator=(const HookList&) = delete;

    std::size_t Size() const { return calls.size(); }
    // The component to call at `index`, or none (switched off or destroyed).
    Component* At(std::size_t index) const { return calls[index]; }
    // The component owning `index`, called or not; none once destroyed.
    Component* MemberAt(std::size_t index) const { return members[index]; }

    // Updates the component's place after its live or begun state changed; nothing before it is merged.
    void Refresh(Component& component);
    // The component is being freed: its place becomes a gap.
    void Remove(Component& component);
    // Inserts `added` (in execution order, each newer than every member), closing the gaps when due.
    void Merge(const std::vector<Component*>& added);

    // Asks for the component's entries to be fetched into the cache ahead of a Remove.
    void Fetch(const Component& component) const;

    // Orders components as every list does.
    static bool Earlier(const Component* a, const Component* b);

private:
    bool Callable(const Component& component) const;

    PlaceMember place;
    bool needsBegun;
    std::size_t gaps = 0;
    std::vector<Component*> calls, members, scratchCalls, scratchMembers;
};

}  // namespace Engine
