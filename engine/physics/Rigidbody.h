#pragma once
// A body moved by the physics world. Dynamic bodies are simulated and their pose is written back to
// the object's transform after each step; kinematic bodies follow their transform (or MovePosition and
// MoveRotation, applied at the next step) and push dynamic bodies without being pushed.
//
// Velocities are read and written at any time: a write takes effect at the next step, forces and
// impulses gather until then. Setting the object's world pose teleports the body and keeps its velocity.
// Making a body kinematic zeroes its velocities; leaving kinematic starts from rest. A non-finite
// force, torque or velocity is refused and logged. Angular values are in radians per second.
// MovePosition on a dynamic body places it at the next step (a teleport keeping its velocity).
// Disabling the component takes the body out of the world: its colliders become static until it is
// enabled again.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace Engine {

class PhysicsWorld;
struct BodyRec;

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float Mass() const { return mass; }
    void SetMass(float value);
    // Linear and angular drag: each step the velocity is divided by (1 + drag * step).
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool value);
    RigidbodyConstraints Constraints() const { return constraints; }
    void SetConstraints(RigidbodyConstraints value);
    // In the object's local frame; the body's origin unless set.
    const Vector3& CenterOfMass() const { return centerOfMass; }
    void SetCenterOfMass(const Vector3& value);
    Vector3 WorldCenterOfMass() const;
    // Mass-normalised kinetic energy below which the body may fall asleep.
    float SleepThreshold() const { return sleepThreshold; }
    void SetSleepThreshold(float value);

    const Vector3& Velocity() const { return velocity; }
    void SetVelocity(const Vector3& value);
    const Vector3& AngularVelocity() const { return angularVelocity; }
    void SetAngularVelocity(const Vector3& value);
    float Speed() const;
    // Velocity of a world point moving with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A force pointing from `position` to the body's centre of mass, falling off linearly to zero at
    // `radius` (0: no fall-off); `upwardsModifier` moves the explosion centre down by that much.
    void AddExplosionForce(float explosionForce, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Moves the body to the pose at the next step (a kinematic body pushes what is in the way).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    // The body's pose (its object's world pose).
    Vector3 Position() const;
    Quaternion Rotation() const;

    bool IsSleeping() const { return sleeping; }
    void WakeUp();
    void Sleep();

    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class PhysicsWorld;
    bool Refuse(const Vector3& value, const char* what) const;
    void Changed();

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    Vector3 centerOfMass{0.0f};
    float sleepThreshold = 0.005f;

    // Run-time state, mirrored with the simulation at each step; a copy starts at rest, unregistered.
    // What every step reads and writes comes first; the inputs, zero unless asked for, after it.
    RunState<Vector3> velocity{0.0f};
    RunState<Vector3> angularVelocity{0.0f};
    RunState<bool> sleeping;
    RunState<bool> wakeRequested;
    RunState<bool> sleepRequested;
    RunState<std::uint64_t> settingsVersion;
    RunState<Vector3> pendingForce{0.0f};         // N, over the step
    RunState<Vector3> pendingAcceleration{0.0f};  // m/s², over the step
    RunState<Vector3> pendingVelocityChange{0.0f};
    RunState<Vector3> pendingTorque{0.0f};        // N·m, over the step
    RunState<Vector3> pendingAngularAcceleration{0.0f};
    RunState<Vector3> pendingAngularImpulse{0.0f};
    RunState<Vector3> pendingAngularVelocityChange{0.0f};
    RunState<bool> hasMovePosition;
    RunState<bool> hasMoveRotation;
    RunState<Vector3> movePosition{0.0f};
    RunState<Quaternion> moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    RunState<std::uint64_t> velocityVersion;
    RunState<bool> registered;
    RunState<BodyRec*> physicsRec;  // its record while in the simulation
};

}  // namespace Engine
