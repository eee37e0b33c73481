/*
 * Ties each event to its handler interface and hands Execute a lambda that makes the matching
 * call. The result says whether a handler was called, so a null or inactive target gives false.
 */
#include "engine/ui/ExecuteEvents.h"

namespace Engine {

bool ExecuteEvents::PointerEnter(GameObject* target, PointerEventData& data) {
    return Execute<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

bool ExecuteEvents::PointerExit(GameObject* target, PointerEventData& data) {
    return Execute<IPointerExitHandler>(target, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
}

bool ExecuteEvents::PointerClick(GameObject* target, PointerEventData& data) {
    return Execute<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

bool ExecuteEvents::Select(GameObject* target, BaseEventData& data) {
    return Execute<ISelectHandler>(target, [&](ISelectHandler& h) { h.OnSelect(data); });
}

bool ExecuteEvents::Deselect(GameObject* target, BaseEventData& data) {
    return Execute<IDeselectHandler>(target, [&](IDeselectHandler& h) { h.OnDeselect(data); });
}

// Every handler interface derives from this base, so one query covers them all; no handler is
// called.
bool ExecuteEvents::HasAnyHandler(const GameObject* target) { return CanHandle<IEventSystemHandler>(target); }

}  // namespace Engine
