#pragma once
// A source of user-interface hits. While active and enabled it is registered with the world, and
// the event system asks every registered raycaster in turn to add its hits for a pointer.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RaycastResult.h"

namespace Engine {

class Camera;
class PointerEventData;

class BaseRaycaster : public Component {
public:
    // Appends the hits of the pointer's ray, each with its raycaster, distance and sort keys set;
    // the event system fills in the index and sorts.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    // The camera whose screen the pointer position is measured on; none disables the raycaster.
    virtual Camera* EventCamera() const = 0;

    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace Engine
