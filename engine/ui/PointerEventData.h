#pragma once
// The state of one pointer: where it is on the screen, what its last raycast hit, and which objects
// it is inside (the entered object and every ancestor it was entered through). Input modules own one
// per pointer and reuse it every tick.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/RaycastResult.h"

namespace Engine {

class PointerEventData : public BaseEventData {
public:
    explicit PointerEventData(EventSystem* eventSystem) : BaseEventData(eventSystem) {}

    Vector2 position{0.0f};
    Vector2 delta{0.0f};
    bool dragging = false;
    RaycastResult pointerCurrentRaycast;
    // The object the pointer entered last; none once it is destroyed.
    Handle<GameObject> pointerEnter;
    // The entered object and the ancestors it was entered through, innermost first.
    std::vector<Handle<GameObject>> hovered;

    GameObject* PointerEnter() const { return pointerEnter.Get(); }
    bool IsHovering(const GameObject& object) const;
};

}  // namespace Engine
