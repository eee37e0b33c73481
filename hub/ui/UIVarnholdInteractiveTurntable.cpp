/*
 * Adds the current step to the local angles, so a zero step holds the angle reached.
 */
#include "hub/ui/UIVarnholdInteractiveTurntable.h"

#include "engine/core/Transform.h"

namespace Varnhold::UI {

void UIVarnholdInteractiveTurntable::LateTick() {
    Engine::Transform& transform = GetTransform();
    transform.SetLocalRotation(Engine::Quat::Euler(transform.LocalEulerAngles() + eulerRotationSpeed));
}

}  // namespace Varnhold::UI
