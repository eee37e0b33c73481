/*
 * Resolves the other side of a contact to its object, trying the body's handle before the
 * collider's, with null when neither finds its target.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

GameObject* Collision::GetGameObject() const {
    if (Rigidbody* body = otherBody.Get()) return &body->GetGameObject();
    if (Collider* c = other.Get()) return &c->GetGameObject();
    return nullptr;
}

Transform* Collision::GetTransform() const {
    GameObject* o = GetGameObject();
    return o ? &o->GetTransform() : nullptr;
}

}  // namespace Engine
