#pragma once
// Hits the colliders in front of its camera (the camera on the same object): the physics ray query
// from the near plane to the far plane through the pointer, on the layers of eventMask that the
// camera also renders. A hit's object is the collider's own object.
#include <cstdint>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/ui/BaseRaycaster.h"

namespace Engine {

class PhysicsRaycaster : public BaseRaycaster {
public:
    std::uint32_t eventMask = ~0u;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* EventCamera() const override;

private:
    RunState<std::vector<RaycastHit>> hits;  // reused by every cast
};

}  // namespace Engine
