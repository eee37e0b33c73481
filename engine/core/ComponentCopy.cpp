#include "engine/core/ComponentCopy.h"

#include <algorithm>

namespace Engine {

ComponentCopy::Hierarchy::Hierarchy() : outer(open) { open = this; }

ComponentCopy::Hierarchy::~Hierarchy() { open = outer; }

void ComponentCopy::Hierarchy::Retarget() {
    std::sort(copies.begin(), copies.end(),
              [](const auto& a, const auto& b) { return a.first.index < b.first.index; });
    for (HandleId* ref : noted) {
        auto at = std::lower_bound(copies.begin(), copies.end(), ref->index,
                                   [](const auto& entry, std::uint32_t index) { return entry.first.index < index; });
        if (at == copies.end() || at->first.index != ref->index || at->first.generation != ref->generation) continue;
        // The copy has the original's layout, so the target keeps its distance from the Lifetime.
        ref->index = at->second.index;
        ref->generation = at->second.generation;
    }
    noted.clear();
}

ComponentCopy::One::One(Hierarchy& hierarchy) : before(copying) { copying = &hierarchy; }

ComponentCopy::One::~One() { copying = before; }

void ComponentCopy::Drop(HandleId& ref) {
    for (Hierarchy* h = open; h; h = h->outer) {
        // A Ref that goes while copies are made is nearly always the one noted last (a temporary).
        auto at = std::find(h->noted.rbegin(), h->noted.rend(), &ref);
        if (at == h->noted.rend()) continue;
        h->noted.erase(std::next(at).base());
        return;
    }
}

}  // namespace Engine
