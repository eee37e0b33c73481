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
}

void HookList::Merge(const std::vector<Component*>& added) {
    if (added.empty() && gaps == 0) return;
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
