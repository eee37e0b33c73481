/*
 * Tells whether a pointer is inside an object; entries for destroyed objects match nothing.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/ui/EventSystem.h"

namespace Engine {

bool PointerEventData::IsHovering(const GameObject& object) const {
    for (const Handle<GameObject>& h : hovered)
        if (h.Get() == &object) return true;
    return false;
}

}  // namespace Engine
