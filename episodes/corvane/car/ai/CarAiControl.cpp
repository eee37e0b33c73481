/*
 * Drives a car toward a target object, taking its speed and a sideways offset from two behaviour
 * trees. Each physics tick works out a cautious speed, uses it to choose a sensitivity, then
 * passes throttle and steering toward a wandering point to the CarController. Contact with another
 * such car opens a one-second window in which the tree's offset replaces the wander and the
 * cautious speed is scaled. Reaching the target can end driving until SetTarget is called again.
 */
#include "episodes/corvane/car/ai/CarAiControl.h"

#include <cmath>

#include "common/SharedTreeVariables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/corvane/car/CarController.h"

namespace Corvane::Car::Ai {

using Engine::Mathf::Clamp;
using Engine::Mathf::InverseLerp;
using Engine::Mathf::Lerp;
using Engine::Mathf::PerlinNoise;
using Engine::Vector3;

void CarAiControl::OnCreate() {
    carController = Engine::Handle<CarController>(GetComponent<CarController>());
    rigidBodyObj = Engine::Handle<Engine::Rigidbody>(GetComponent<Engine::Rigidbody>());
    timeline = Engine::Handle<Engine::Timeline>(GetGameObject().Root().GetComponent<Engine::Timeline>());
    // A random place in the noise, so that cars with the same settings do not wander in step.
    randomPerlin = Engine::Random::Value() * 100.0f;
    if (auto* tree = speedBehaviorTree.Get()) btSpeed = tree->GetVariable(Common::SharedTreeVariables::Speed);
    else Engine::Log::ErrorFormat("CarAiControl on '{0}' has no speed tree.", Name());
    if (auto* tree = steeringBehaviorTree.Get()) btSteerOffset = tree->GetVariable(Common::SharedTreeVariables::SteerOffset);
    else Engine::Log::ErrorFormat("CarAiControl on '{0}' has no steering tree.", Name());
}

void CarAiControl::SetTarget(Engine::GameObject* value) {
    target = value;
    driving = true;
}

// The contact window is both set and tested with this clock; mixing in another would make its
// length wrong.
float CarAiControl::TimelineTime() const {
    const Engine::Timeline* clock = timeline.Get();
    return static_cast<float>(clock ? clock->Time() : Engine::Time::Now());
}

void CarAiControl::PhysicsTick() {
    CarController* car = carController.Get();
    Engine::Rigidbody* body = rigidBodyObj.Get();
    if (!car) return;
    const Engine::GameObject* goal = target.Get();
    if (!goal || !driving || !body) {
        car->Move(0.0f, 0.0f, -1.0f, 1.0f);
        return;
    }
    const Engine::Transform& own = GetTransform();
    const Engine::Transform& aim = goal->GetTransform();

    Vector3 forward = own.Forward();
    const float slow = car->MaxSpeed() * 0.1f;
    // Above a tenth of top speed, the direction of travel replaces the way the nose points, since
    // the two differ in a slide. Both sides are squared to avoid a root: a MaxSpeed of 50 gives 5,
    // compared as 25.
    if (Engine::Vector::SqrMagnitude(body->Velocity()) > slow * slow) forward = body->Velocity();

    const float spin = Engine::Vector::Magnitude(body->AngularVelocity()) * cautiousAngularVelocityFactor;
    switch (brakeCondition) {
        case BrakeCondition::TargetDistance: {
            // The ends are reversed so that caution grows as the target nears: with
            // cautiousMaxDistance 100, a distance of 25 gives 0.75.
            const float distanceCaution =
                InverseLerp(cautiousMaxDistance, 0.0f, Engine::Vector::Distance(aim.Position(), own.Position()));
            const float caution = std::max(InverseLerp(0.0f, cautiousMaxAngle, spin), distanceCaution);
            desiredSpeed = Lerp(car->MaxSpeed(), car->MaxSpeed() * cautiousSpeedFactor, caution);
            break;
        }
        case BrakeCondition::TargetDirectionDifference: {
            const float corner = Engine::Vector::Angle(aim.Forward(), forward);
            // The larger of spin and corner counts: with cautiousMaxAngle 50, a corner of 25 and
            // less spin give 0.5, so a MaxSpeed of 60 and a factor of 0.5 yield 45.
            const float caution = InverseLerp(0.0f, cautiousMaxAngle, std::max(spin, corner));
            desiredSpeed = Lerp(car->MaxSpeed(), car->MaxSpeed() * cautiousSpeedFactor, caution);
            break;
        }
        case BrakeCondition::NeverBrake: break;
    }

    avoidPathOffset = btSteerOffset.Get();

    const float t = TimelineTime();
    Vector3 offsetTarget;
    if (t >= avoidOtherCarTime) {
        // Noise from 0 to 1 is spread over -1 to 1: 0.75 becomes 0.5, which with
        // lateralWanderDistance 3 aims 1.5 to the target's right.
        const float wander = (PerlinNoise(t * lateralWanderSpeed, randomPerlin) * 2.0f - 1.0f) * lateralWanderDistance;
        offsetTarget = aim.Position() + aim.Right() * wander;
    } else {
        desiredSpeed = desiredSpeed * avoidOtherCarSlowdown;
        offsetTarget = aim.Position() + aim.Right() * static_cast<float>(avoidPathOffset);
    }

    sensitivity = desiredSpeed < car->CurrentSpeed() ? brakeSensitivity : accelSensitivity;
    // The speed aimed for is the tree's; the caution above only chose how hard to close on it.
    desiredSpeed = btSpeed.Get();
    // The noise only reduces the throttle: a speed gap of 5 at sensitivity 0.04 gives 0.2, and
    // accelWanderAmount 0.1 with noise 0.5 makes that 0.19.
    const float accel = Clamp((desiredSpeed - car->CurrentSpeed()) * sensitivity, -1.0f, 1.0f) *
                        ((1.0f - accelWanderAmount) + PerlinNoise(t * accelWanderSpeed, randomPerlin) * accelWanderAmount);

    const Vector3 local = own.InverseTransformPoint(offsetTarget);
    // The angle is measured from straight ahead, positive to the right, ignoring height: a point
    // at x 1, z 1 gives 45 degrees, and steerSensitivity 0.01 turns that into 0.45.
    const float angle = std::atan2(local.x, local.z) * Engine::Mathf::Rad2Deg;
    const float steer = Clamp(angle * steerSensitivity, -1.0f, 1.0f);

    car->Move(steer + avoidPathOffset, accel, accel, 0.0f);

    // Measured to the offset point, not the target itself; the stopping call follows on the next
    // tick.
    if (stopWhenTargetReached && Engine::Vector::Magnitude(local) < reachTargetThreshold) driving = false;
}

void CarAiControl::OnContactStay(const Engine::Collision& collision) {
    Engine::Rigidbody* other = collision.GetRigidbody();
    if (!other || !other->GetComponent<CarAiControl>()) return;
    avoidOtherCarTime = TimelineTime() + 1.0f;
    const Engine::Transform& own = GetTransform();
    const Vector3 otherPosition = other->GetTransform().Position();
    // Under 90 degrees the other car is ahead, so only the car behind takes the 0.5.
    avoidOtherCarSlowdown = Engine::Vector::Angle(own.Forward(), otherPosition - own.Position()) < 90.0f ? 0.5f : 1.0f;
    avoidPathOffset = own.InverseTransformPoint(otherPosition).x >= 0.0f ? -lateralWanderDistance : lateralWanderDistance;
}

}  // namespace Corvane::Car::Ai
