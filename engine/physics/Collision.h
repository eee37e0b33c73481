#pragma once
// The record a contact hook receives, from the receiving object's side. It is valid during the hook;
// keep the handles it gives, not the record, to refer to the other side later. An exit carries no
// contact points and no impulse.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/physics/ContactPoint.h"

namespace Engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;
class PhysicsWorld;

class Collision {
public:
    // The other side.
    Collider* GetCollider() const { return other.Get(); }
    Rigidbody* GetRigidbody() const { return otherBody.Get(); }
    // The other body's object when it has one, else the other collider's object.
    GameObject* GetGameObject() const;
    Transform* GetTransform() const;
    // This side's collider.
    Collider* ThisCollider() const { return self.Get(); }

    // The other side's velocity relative to this side's.
    const Vector3& RelativeVelocity() const { return relativeVelocity; }
    const std::vector<ContactPoint>& Contacts() const { return contacts; }
    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
    // Total impulse the solver applied this step to resolve the contact (N·s, pushing this side).
    const Vector3& Impulse() const { return impulse; }

private:
    friend class PhysicsWorld;
    Handle<Collider> self;
    Handle<Collider> other;
    Handle<Rigidbody> otherBody;
    Vector3 relativeVelocity{0.0f};
    Vector3 impulse{0.0f};
    std::vector<ContactPoint> contacts;
};

}  // namespace Engine
