/*
 * Holds a body's settings and collects forces, velocity writes and pose moves as requests for the
 * physics world. Changes to mass, gravity, kinematic state, constraints, centre of mass and sleep
 * threshold go through Changed, which raises a version and notifies the world while the body is
 * registered. Velocity writes raise a separate version. Forces add up in one accumulator per kind,
 * while a new velocity or target pose replaces the previous one.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

Rigidbody::~Rigidbody() {
    // Only a registered body has a record to take out, and the lookup may return null.
    if (registered)
        if (auto* physics = GetWorld().FindSubsystem<PhysicsWorld>()) physics->Unregister(*this, false);
}

// Returns true when the value must be dropped, so callers use it as an early-return guard.
bool Rigidbody::Refuse(const Vector3& value, const char* what) const {
    if (Vector::IsFinite(value)) return false;
    Log::WarningFormat("Rigidbody on {0}: refused a non-finite {1}", GetGameObject().Name(), what);
    return true;
}

void Rigidbody::Changed() {
    // Raised even while unregistered, when there is no world to notify.
    ++settingsVersion;
    if (registered)
        if (auto* physics = GetWorld().FindSubsystem<PhysicsWorld>()) physics->BodyChanged(*this);
}

void Rigidbody::SetMass(float value) {
    // Zero is refused rather than clamped because AddForce divides impulses by the mass; the old
    // mass stays.
    if (!std::isfinite(value) || value <= 0.0f) {
        Log::WarningFormat("Rigidbody on {0}: refused mass {1}", GetGameObject().Name(), value);
        return;
    }
    if (mass == value) return;
    mass = value;
    Changed();
}

void Rigidbody::SetDrag(float value) {
    // A non-finite drag leaves the old value, while a negative one becomes zero.
    if (!std::isfinite(value)) return;
    drag = std::max(0.0f, value);
}

void Rigidbody::SetAngularDrag(float value) {
    if (!std::isfinite(value)) return;
    angularDrag = std::max(0.0f, value);
}

void Rigidbody::SetUseGravity(bool value) {
    if (useGravity == value) return;
    useGravity = value;
    Changed();
}

void Rigidbody::SetIsKinematic(bool value) {
    // Without this return, a repeated call would wipe the velocities and gathered forces of a
    // moving body.
    if (isKinematic == value) return;
    isKinematic = value;
    // Either way the body starts from rest: a kinematic body has no velocity of its own, and one
    // leaving kinematic must not inherit the motion it was moved with.
    velocity = Vector3(0.0f);
    angularVelocity = Vector3(0.0f);
    // Forces gathered before the switch are dropped too, so a caller freeing a body must do that
    // first and push it afterwards.
    pendingForce = pendingAcceleration = pendingVelocityChange = Vector3(0.0f);
    pendingTorque = pendingAngularAcceleration = pendingAngularImpulse = pendingAngularVelocityChange = Vector3(0.0f);
    ++velocityVersion;
    Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    if (constraints == value) return;
    constraints = value;
    Changed();
}

void Rigidbody::SetCenterOfMass(const Vector3& value) {
    if (Refuse(value, "centre of mass") || centerOfMass == value) return;
    centerOfMass = value;
    Changed();
}

Vector3 Rigidbody::WorldCenterOfMass() const { return GetTransform().TransformPoint(centerOfMass); }

void Rigidbody::SetSleepThreshold(float value) {
    if (!std::isfinite(value)) return;
    sleepThreshold = std::max(0.0f, value);
    Changed();
}

void Rigidbody::SetVelocity(const Vector3& value) {
    if (Refuse(value, "velocity")) return;
    velocity = value;
    ++velocityVersion;
    wakeRequested = true;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (Refuse(value, "angular velocity")) return;
    angularVelocity = value;
    ++velocityVersion;
    wakeRequested = true;
}

float Rigidbody::Speed() const { return Vector::Magnitude(velocity); }

// Linear velocity plus spin times arm: spin (0, 2, 0) at a point 3 m along +x from the centre of
// mass adds (0, 0, -6).
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    return velocity + Vector::Cross(angularVelocity, worldPoint - WorldCenterOfMass());
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (Refuse(force, "force") || isKinematic) return;
    switch (mode) {
        case ForceMode::Force: pendingForce += force; break;
        case ForceMode::Acceleration: pendingAcceleration += force; break;
        // Uses the mass at the time of the call: an impulse of 10 on mass 2 adds 5 m/s, and a
        // later SetMass does not alter it.
        case ForceMode::Impulse: pendingVelocityChange += force / mass; break;
        case ForceMode::VelocityChange: pendingVelocityChange += force; break;
    }
    wakeRequested = true;
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    if (Refuse(force, "force")) return;
    AddForce(GetTransform().TransformDirection(force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (Refuse(torque, "torque") || isKinematic) return;
    switch (mode) {
        case ForceMode::Force: pendingTorque += torque; break;
        case ForceMode::Acceleration: pendingAngularAcceleration += torque; break;
        // Kept as an impulse, unlike the linear case, where the mass is divided out at once.
        case ForceMode::Impulse: pendingAngularImpulse += torque; break;
        case ForceMode::VelocityChange: pendingAngularVelocityChange += torque; break;
    }
    wakeRequested = true;
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    if (Refuse(torque, "torque")) return;
    AddTorque(GetTransform().TransformDirection(torque), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (Refuse(force, "force") || Refuse(position, "force position")) return;
    AddForce(force, mode);
    // Arm cross force: (0, 0, 10) applied 2 m along +x from the centre of mass gives torque (0,
    // -20, 0). A line of force through the centre gives none.
    AddTorque(Vector::Cross(position - WorldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!std::isfinite(explosionForce) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
        !Vector::IsFinite(position)) {
        Log::WarningFormat("Rigidbody on {0}: refused a non-finite explosion", GetGameObject().Name());
        return;
    }
    const Vector3 centre = WorldCenterOfMass();
    // Lowering the origin tilts the push upwards for a positive modifier.
    const Vector3 origin = position - Vector3(0.0f, upwardsModifier, 0.0f);
    const Vector3 offset = centre - origin;
    const float distance = Vector::Magnitude(offset);
    // Range is measured from the given position, but fall-off from the lowered origin. With no
    // modifier, radius 10 and distance 4, a force of 100 arrives as 60; a radius of zero or less
    // skips both.
    if (radius > 0.0f && Vector::Distance(centre, position) > radius) return;
    const float falloff = radius > 0.0f ? 1.0f - std::min(distance / radius, 1.0f) : 1.0f;
    // At the explosion's own centre the push has no direction: send it straight up.
    const Vector3 direction = distance > 1e-5f ? offset / distance : Vector3(0.0f, 1.0f, 0.0f);
    AddForce(direction * (explosionForce * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (Refuse(position, "position")) return;
    movePosition = position;
    // A separate flag is needed because any finite position, the origin included, is a valid
    // target.
    hasMovePosition = true;
    wakeRequested = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!std::isfinite(rotation.w) || !Vector::IsFinite(Vector3(rotation.x, rotation.y, rotation.z))) {
        Log::WarningFormat("Rigidbody on {0}: refused a non-finite rotation", GetGameObject().Name());
        return;
    }
    // Normalised so that a quaternion of drifted length still describes a pure rotation.
    moveRotation = glm::normalize(rotation);
    hasMoveRotation = true;
    wakeRequested = true;
}

Vector3 Rigidbody::Position() const { return GetTransform().Position(); }
Quaternion Rigidbody::Rotation() const { return GetTransform().Rotation(); }

// WakeUp and Sleep each clear the other's request, so the later of the two calls wins.
void Rigidbody::WakeUp() {
    wakeRequested = true;
    sleepRequested = false;
}

void Rigidbody::Sleep() {
    sleepRequested = true;
    wakeRequested = false;
}

void Rigidbody::OnActivate() { GetWorld().GetSubsystem<PhysicsWorld>().Register(*this); }

void Rigidbody::OnDeactivate() {
    if (auto* physics = GetWorld().FindSubsystem<PhysicsWorld>()) physics->Unregister(*this);
}

}  // namespace Engine
