/*
 * Tracks which objects the pointer is inside and sends exit and enter events as it moves. The
 * common ancestor of the old and new target bounds both walks up the hierarchy, so shared
 * ancestors hear nothing.
 */
#include "engine/ui/BaseInputModule.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

EventSystem* BaseInputModule::GetEventSystem() const { return GetComponent<EventSystem>(); }

GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (GameObject* x = a; x; x = x->Parent())
        for (GameObject* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
    GameObject* entered = data.PointerEnter();
    if (!newEnterTarget || !entered) {
        // Everything the pointer was in is left, including objects already gone from the hierarchy.
        for (std::size_t i = 0; i < data.hovered.size(); ++i) ExecuteEvents::PointerExit(data.hovered[i].Get(), data);
        data.hovered.clear();
        if (!newEnterTarget) {
            data.pointerEnter.Reset();
            return;
        }
    }
    if (entered == newEnterTarget) return;

    // Moving between two buttons on one panel, the panel is the common root: the first button
    // exits, the second enters. With no old target there is no common root, and every ancestor of
    // the new one is entered.
    GameObject* commonRoot = FindCommonRoot(entered, newEnterTarget);
    for (GameObject* o = entered; o && o != commonRoot; o = o->Parent()) {
        ExecuteEvents::PointerExit(o, data);
        auto& h = data.hovered;
        h.erase(std::remove_if(h.begin(), h.end(), [&](const Handle<GameObject>& x) { return x.Get() == o; }), h.end());
    }
    // Set between the two walks, so exit handlers still find the old target in the record and
    // enter handlers the new one.
    data.pointerEnter.Reset(newEnterTarget);
    for (GameObject* o = newEnterTarget; o && o != commonRoot; o = o->Parent()) {
        ExecuteEvents::PointerEnter(o, data);
        data.hovered.emplace_back(o);
    }
}

}  // namespace Engine
