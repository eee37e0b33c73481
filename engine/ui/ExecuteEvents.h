#pragma once
// Delivery of user-interface events to one object: every active and enabled component of it that
// implements the handler interface, in component order. Components added by a handler during the
// delivery wait for the next one. Nothing is sent to an inactive object.
#include "engine/core/GameObject.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/ISelectHandler.h"

namespace Engine {

class ExecuteEvents {
public:
    // Calls `call(handler)` on each handler of `target`; true when there was at least one.
    template <class Handler, class F>
    static bool Execute(GameObject* target, F&& call) {
        if (!target || !target->ActiveInHierarchy()) return false;
        bool any = false;
        const std::size_t count = target->Components().size();
        for (std::size_t i = 0; i < count && i < target->Components().size(); ++i) {
            Component* component = target->Components()[i].get();
            if (!component->IsActiveAndEnabled()) continue;
            if (auto* handler = component->As<Handler>()) {
                any = true;
                call(*handler);
            }
        }
        return any;
    }

    static bool PointerEnter(GameObject* target, PointerEventData& data);
    static bool PointerExit(GameObject* target, PointerEventData& data);
    static bool PointerClick(GameObject* target, PointerEventData& data);
    static bool Select(GameObject* target, BaseEventData& data);
    static bool Deselect(GameObject* target, BaseEventData& data);

    // Whether an active and enabled component of `target` implements any handler interface.
    static bool HasAnyHandler(const GameObject* target);
    template <class Handler>
    static bool CanHandle(const GameObject* target) {
        if (!target || !target->ActiveInHierarchy()) return false;
        for (const auto& c : target->Components())
            if (c->IsActiveAndEnabled() && c->As<Handler>()) return true;
        return false;
    }
};

}  // namespace Engine
