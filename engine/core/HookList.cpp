#include "engine/core/HookList.h"

#include "engine/core/Component.h"

namespace Engine {

bool HookList::Earlier(const Component* a, const Component* b) {
    if (a->executionOrder != b->executionOrder) return a->executionOrder < b->executionOrder;
    return a->sequence < b->sequence;
}

bool HookList::Callable(const Component& c) const { return c.live && (c.begun || !needsBegun); }

void HookList::Refresh(Component& c) {
    const std::uint32_t at = c.*place;
    if (at == NoPlace) return;
    calls[at] = Callable(c) ? &c : nullptr;
}

void HookList::Remove(Component& c) {
    const std::uint32_t at = c.*place;
    if (at == NoPlace) return;
    calls[at] = nullptr;
    members[at] = nullptr;
    c.*place = NoPlace;
    ++gaps;
    // Gaps at the end are dropped at once, so the last place always holds a member.
    while (!members.empty() && !members.back()) {
        members.pop_back();
        calls.pop_back();
        --gaps;
    }
}

void HookList::Fetch(const Component& c) const {
    const std::uint32_t at = c.*place;
    if (at >= members.size()) return;
    __builtin_prefetch(&calls[at], 1, 3);
    __builtin_prefetch(&members[at], 1, 3);
}

void HookList::Merge(const std::vector<Component*>& added) {
    // Closing gaps rewrites the place of every member after the first one, so it waits until half the
    // list is gaps: a destroy then touches only the destroyed, and each gap costs constant time on
    // average. Newcomers that all come after the last member are appended without touching the rest.
    const bool fewGaps = gaps * 2 <= members.size();
    if (added.empty() && fewGaps) return;
    if (fewGaps && (members.empty() || Earlier(members.back(), added.front()))) {
        for (Component* c : added) {
            c->*place = static_cast<std::uint32_t>(members.size());
            members.push_back(c);
            calls.push_back(Callable(*c) ? c : nullptr);
        }
        return;
    }
    scratchCalls.clear();
    scratchMembers.clear();
    auto keep = [&](Component* c) {
        c->*place = static_cast<std::uint32_t>(scratchMembers.size());
        scratchMembers.push_back(c);
        scratchCalls.push_back(Callable(*c) ? c : nullptr);
    };
    std::size_t next = 0;
    for (Component* member : members) {
        if (!member) continue;
        while (next < added.size() && Earlier(added[next], member)) keep(added[next++]);
        keep(member);
    }
    while (next < added.size()) keep(added[next++]);
    calls.swap(scratchCalls);
    members.swap(scratchMembers);
    gaps = 0;
}

}  // namespace Engine
