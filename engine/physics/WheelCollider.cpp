/*
 * Holds the wheel's settings checks, friction curve and pose; the readings come from state that
 * persists between physics steps. Activation finds the body and then registers the wheel with the
 * physics world. Deactivation unregisters it and clears the ground contact, and the destructor
 * unregisters a wheel still marked registered.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::abs(slip);
    float value = asymptoteValue;
    // Written as a negation so that a NaN slip also takes the peak value.
    if (!(s > extremumSlip)) {
        value = extremumValue;
    } else if (s < asymptoteSlip) {
        // Here extremumSlip < s < asymptoteSlip, so the divisor is positive. With the default
        // curve a slip of 0.5 is halfway down and gives 0.875.
        value = Mathf::LerpUnclamped(extremumValue, asymptoteValue, (s - extremumSlip) / (asymptoteSlip - extremumSlip));
    }
    return std::max(0.0f, value * stiffness);
}

WheelCollider::~WheelCollider() {
    if (registered)
        if (auto* physics = GetWorld().FindSubsystem<PhysicsWorld>()) physics->Unregister(*this);
}

// True means rejected: the setters then leave the earlier value in place.
bool WheelCollider::Refuse(float value, const char* what) const {
    if (std::isfinite(value)) return false;
    Log::WarningFormat("WheelCollider on {0}: refused a {1} of {2}", GetGameObject().Name(), what, value);
    return true;
}

void WheelCollider::SetSteerAngle(float degrees) {
    if (!Refuse(degrees, "steer angle")) steerAngle = degrees;
}

void WheelCollider::SetMotorTorque(float value) {
    if (!Refuse(value, "motor torque")) motorTorque = value;
}

void WheelCollider::SetBrakeTorque(float value) {
    if (!Refuse(value, "brake torque")) brakeTorque = std::max(0.0f, value);
}

bool WheelCollider::GetGroundHit(WheelHit& out) const {
    if (!grounded) return false;
    out = hit;
    return true;
}

float WheelCollider::Rpm() const { return spin * 60.0f / (2.0f * std::numbers::pi_v<float>); }

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = GetTransform();
    // With 0.3 of travel and 0.1 of compression the centre sits 0.2 below the object.
    position = t.Position() - t.Up() * (std::max(0.0f, suspensionDistance) - compression);
    // Read right to left: roll about the axle, then steer, then the object's own rotation.
    rotation = t.Rotation() * Quat::AngleAxis(steerAngle, Vector::Up()) * Quat::AngleAxis(turned, Vector::Right());
}

Rigidbody* WheelCollider::AttachedRigidbody() const {
    if (Rigidbody* known = body.Get()) return known;
    return GetComponentInParent<Rigidbody>();
}

void WheelCollider::OnActivate() {
    body = Handle<Rigidbody>(GetComponentInParent<Rigidbody>());
    GetWorld().GetSubsystem<PhysicsWorld>().Register(*this);
}

void WheelCollider::OnDeactivate() {
    if (auto* physics = GetWorld().FindSubsystem<PhysicsWorld>()) physics->Unregister(*this);
    grounded = false;
}

}  // namespace Engine
