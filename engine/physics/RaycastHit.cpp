/*
 * Resolves a cast result to an object: the body's object wins even when the collider sits on
 * another, and null means neither handle resolves.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

GameObject* RaycastHit::GetGameObject() const {
    if (Rigidbody* body = rigidbody.Get()) return &body->GetGameObject();
    if (Collider* c = collider.Get()) return &c->GetGameObject();
    return nullptr;
}

Transform* RaycastHit::GetTransform() const {
    GameObject* o = GetGameObject();
    return o ? &o->GetTransform() : nullptr;
}

}  // namespace Engine
