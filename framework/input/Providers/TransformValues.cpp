/*
 * Fills a pose record one step at a time, working out rates of change against the previous fill.
 * Each SetNewValues saves the current values as previous before setting new ones, so every delta
 * spans one fill. The order matters down the chain: velocities need the position and rotation
 * deltas, and accelerations need the velocity deltas. The overloads differ in how much of that
 * chain the caller supplies.
 */
#include "framework/input/Providers/TransformValues.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace QuorvexVR::Application::Input::Providers {

namespace {

// The turn of `q` as an axis scaled by its angle in radians. The shorter of the two arcs that q and
// -q describe is taken, so the same rotation reached with the other sign reads as no turn.
Engine::Vector3 ScaledAxis(Engine::Quaternion q) {
    q = Engine::Quat::Normalize(q);
    if (q.w < 0.0f) q = -q;
    const Engine::Vector3 v(q.x, q.y, q.z);
    const float sinHalf = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A turn this small has no usable axis, and the division by sinHalf below needs a nonzero
    // length. Written as a negated test, it also catches NaN.
    if (!(sinHalf > 1e-7f)) return Engine::Vector3(0.0f);
    // The vector part's length is the sine of half the angle and w is its cosine, hence the
    // doubling. A quarter turn has 0.7071 for both, giving 2 * 45 = 90 degrees, returned as about
    // 1.571 along the axis.
    const float degrees = 2.0f * std::atan2(sinHalf, q.w) * Engine::Mathf::Rad2Deg;
    return (v / sinHalf) * degrees * 0.017453292f;
}

}  // namespace

bool TransformValues::SetNewValues(const Engine::Vector3& position, const Engine::Quaternion& rotation, float deltaTime) {
    if (deltaTime == 0.0f) {
        Engine::Log::Error("Invalid delta time");
        return false;
    }
    const float inverse = 1.0f / deltaTime;
    SavePrevious();
    SetPositionRotation(position, rotation);
    SetVelocity(Position.Delta() * inverse);
    SetAngularVelocity(ScaledAxis(Rotation.Delta()) * inverse);
    // With a deltaTime of 0.02, moving 0.01 along x gives a velocity of 0.5; if the previous fill
    // had 0.3, the acceleration is 0.2 * 50 = 10.
    SetAcceleration(Velocity.Delta() * inverse);
    SetAngularAcceleration(AngularVelocity.Delta() * inverse);
    return true;
}

bool TransformValues::SetNewValues(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                                   const Engine::Vector3& velocity, const Engine::Vector3& angularVelocity, float deltaTime) {
    if (deltaTime == 0.0f) {
        Engine::Log::Error("Invalid delta time");
        return false;
    }
    const float inverse = 1.0f / deltaTime;
    SavePrevious();
    SetPositionRotation(position, rotation);
    SetVelocity(velocity);
    SetAngularVelocity(angularVelocity);
    SetAcceleration(Velocity.Delta() * inverse);
    SetAngularAcceleration(AngularVelocity.Delta() * inverse);
    return true;
}

bool TransformValues::SetNewValues(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                                   const Engine::Vector3& velocity, const Engine::Vector3& angularVelocity,
                                   const Engine::Vector3& acceleration, const Engine::Vector3& angularAcceleration) {
    // Nothing here divides by time, so this overload has no failing case; the deltas are still
    // kept up to date.
    SavePrevious();
    SetPositionRotation(position, rotation);
    SetVelocity(velocity);
    SetAngularVelocity(angularVelocity);
    SetAcceleration(acceleration);
    SetAngularAcceleration(angularAcceleration);
    return true;
}

// Call it once per fill, before any setter: a second call with no new values between would make
// previous equal current and lose the step.
void TransformValues::SavePrevious() {
    Position.SetPrevious(Position.Current());
    Rotation.SetPrevious(Rotation.Current());
    Velocity.SetPrevious(Velocity.Current());
    Acceleration.SetPrevious(Acceleration.Current());
    AngularVelocity.SetPrevious(AngularVelocity.Current());
    AngularAcceleration.SetPrevious(AngularAcceleration.Current());
}

void TransformValues::SetPositionRotation(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    Position.SetCurrent(position);
    Rotation.SetCurrent(rotation);
    Position.SetDelta(Position.Current() - Position.Previous());
    // With the inverse on the right, delta * previous gives current. Swapping the factors would
    // express the turn's axis in the previous rotation's own frame.
    Rotation.SetDelta(Rotation.Current() * Engine::Quat::Inverse(Rotation.Previous()));
}

void TransformValues::SetVelocity(const Engine::Vector3& value) {
    Velocity.SetCurrent(value);
    Velocity.SetDelta(Velocity.Current() - Velocity.Previous());
}

void TransformValues::SetAngularVelocity(const Engine::Vector3& value) {
    AngularVelocity.SetCurrent(value);
    AngularVelocity.SetDelta(AngularVelocity.Current() - AngularVelocity.Previous());
}

void TransformValues::SetAcceleration(const Engine::Vector3& value) {
    Acceleration.SetCurrent(value);
    Acceleration.SetDelta(Acceleration.Current() - Acceleration.Previous());
}

void TransformValues::SetAngularAcceleration(const Engine::Vector3& value) {
    AngularAcceleration.SetCurrent(value);
    AngularAcceleration.SetDelta(AngularAcceleration.Current() - AngularAcceleration.Previous());
}

}  // namespace QuorvexVR::Application::Input::Providers
