#pragma once
// The result of a ray or shape cast.
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Handle<Collider> collider;
    Handle<Rigidbody> rigidbody;

    // The body's transform when the collider has one, else the collider's.
    Transform* GetTransform() const;
    GameObject* GetGameObject() const;
};

}  // namespace Engine
