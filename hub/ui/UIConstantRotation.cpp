/*
 * Adds the step to the local angles read back each frame, so turns made elsewhere are kept.
 */
#include "hub/ui/UIConstantRotation.h"

#include "engine/core/Transform.h"

namespace Varnhold::UI {

void UIConstantRotation::LateTick() {
    Engine::Transform& transform = GetTransform();
    transform.SetLocalRotation(Engine::Quat::Euler(transform.LocalEulerAngles() + eulerRotationSpeed));
}

}  // namespace Varnhold::UI
