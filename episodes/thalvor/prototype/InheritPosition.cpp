/*
 * Sets this object's world position on each physics step; the offset is not rotated with the
 * parent, and without a parent nothing moves.
 */
#include "episodes/thalvor/prototype/InheritPosition.h"

#include "engine/core/Transform.h"

namespace Thalvor::Prototype {

void InheritPosition::PhysicsTick() {
    if (const Engine::GameObject* parent = parentTransform.Get())
        GetTransform().SetPosition(parent->GetTransform().Position() + offsetVector3);
}

}  // namespace Thalvor::Prototype
