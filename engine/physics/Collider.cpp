/*
 * Ties a collider's component life to the physics world and works out its body and bounds from the
 * live object tree. Activation registers it, and deactivation or destruction takes it out. A
 * trigger or shape change raises the version and, while registered, notifies the physics world.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

Collider::~Collider() {
    // Normally OnDeactivate has already left the simulation; a world torn down without hooks has not.
    if (registered)
        if (auto* physics = GetWorld().FindSubsystem<PhysicsWorld>()) physics->Unregister(*this, false);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    ShapeChanged();
}

// The walk starts at the collider's own object, so a body there wins over one on a parent;
// inactive or disabled bodies are passed over.
Rigidbody* Collider::AttachedRigidbody() const {
    for (const GameObject* o = &GetGameObject(); o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* body = c->As<Rigidbody>())
                if (body->IsActiveAndEnabled()) return body;
    return nullptr;
}

int Collider::Layer() const { return GetGameObject().Layer(); }

Bounds Collider::GetBounds() const {
    const Transform& t = GetTransform();
    const Vector3 scale = t.LossyScale();
    const Vector3 half = LocalHalfExtents(scale);
    const Vector3 centre = t.TransformPoint(LocalCenter());
    const Quaternion rotation = t.Rotation();
    // The world box around the rotated local box.
    const Vector3 ax = rotation * Vector3(1, 0, 0), ay = rotation * Vector3(0, 1, 0), az = rotation * Vector3(0, 0, 1);
    Bounds b;
    b.center = centre;
    // Absolute values add up the reach of all three turned axes: half sizes (2, 1, 1) turned 45
    // degrees about y give x = 0.707 * 2 + 0.707 * 1 = 2.12.
    b.extents = Vector3(std::abs(ax.x) * half.x + std::abs(ay.x) * half.y + std::abs(az.x) * half.z,
                        std::abs(ax.y) * half.x + std::abs(ay.y) * half.y + std::abs(az.y) * half.z,
                        std::abs(ax.z) * half.x + std::abs(ay.z) * half.y + std::abs(az.z) * half.z);
    return b;
}

void Collider::OnActivate() { GetWorld().GetSubsystem<PhysicsWorld>().Register(*this); }

void Collider::OnDeactivate() {
    if (auto* physics = GetWorld().FindSubsystem<PhysicsWorld>()) physics->Unregister(*this);
}

void Collider::ShapeChanged() {
    ++shapeVersion;
    if (registered)
        if (auto* physics = GetWorld().FindSubsystem<PhysicsWorld>()) physics->ColliderChanged(*this);
}

}  // namespace Engine
