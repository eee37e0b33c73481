/*
 * Keeps a list of object handles, each paired with an indicator kind, and searches it in order.
 * Adding and removing first purge entries whose object is gone, while the const queries leave the
 * list untouched.
 */
#include "engine/ui/IndicatorManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

void IndicatorManager::DropGone() {
    tracked.erase(std::remove_if(tracked.begin(), tracked.end(), [](const auto& entry) { return !entry.first; }),
                  tracked.end());
}

void IndicatorManager::AddIndicator(Transform& target, int kind) {
    DropGone();
    if (HasIndicator(target)) return;
    tracked.emplace_back(Handle<GameObject>(&target.GetGameObject()), kind);
}

void IndicatorManager::RemoveIndicator(Transform& target) {
    DropGone();
    const GameObject* object = &target.GetGameObject();
    // Entries match by game object, the same key AddIndicator stores; an untracked target removes
    // nothing.
    tracked.erase(std::remove_if(tracked.begin(), tracked.end(), [&](const auto& entry) { return entry.first.Get() == object; }),
                  tracked.end());
}

// Relies on -1 meaning untracked, so a kind counts as present from 0 up.
bool IndicatorManager::HasIndicator(const Transform& target) const { return IndicatorKind(target) >= 0; }

int IndicatorManager::IndicatorKind(const Transform& target) const {
    const GameObject* object = &target.GetGameObject();
    for (const auto& [handle, kind] : tracked)
        if (handle.Get() == object) return kind;
    return -1;
}

std::size_t IndicatorManager::IndicatorCount() const {
    // Dead entries may remain until the next change: three entries with one object destroyed count
    // as 2.
    return static_cast<std::size_t>(std::count_if(tracked.begin(), tracked.end(), [](const auto& e) { return static_cast<bool>(e.first); }));
}

}  // namespace Engine
