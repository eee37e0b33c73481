/*
 * Looks its target up on every tick, so without one the transform simply stays as it was.
 */
#include "hub/UIInheritPosRot.h"

#include "engine/core/Transform.h"

namespace Varnhold {

void UIInheritPosRot::Tick() {
    Engine::GameObject* target = targetObject.Get();
    if (!target) return;
    Engine::Transform& transform = GetTransform();
    if (inheritPosition) transform.SetPosition(target->GetTransform().Position());
    // Taken relative to this object's parent, unlike the position.
    if (inheritRotation) transform.SetLocalRotation(target->GetTransform().Rotation());
}

}  // namespace Varnhold
