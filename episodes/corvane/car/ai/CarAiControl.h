#pragma once
// An enemy car's driver. Every physics step it chases its target point (normally the one its waypoint
// tracker moves along the circuit) at the speed its speed tree asks for ("speed", mph), steering by the
// angle to the point plus the steering tree's sideways offset ("steerOffset"). Noise lets the point
// wander sideways and the throttle vary a little; the caution the track and the car's own spin call
// for chooses whether the car closes on that speed gently or brakes for it. After touching another
// enemy car it aims beside its target, away from the other, for a second of its timeline. Without a
// target, or while not driving, it holds still on its brakes.
#include "engine/behaviourtree/BehaviourTree.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace Engine {
class GameObject;
class Rigidbody;
class Timeline;
}  // namespace Engine

namespace Corvane::Car {
class CarController;
}

namespace Corvane::Car::Ai {

class CarAiControl : public Engine::Component {
public:
    enum class BrakeCondition { NeverBrake = 0, TargetDirectionDifference = 1, TargetDistance = 2 };

    CarAiControl() = default;

    float cautiousSpeedFactor = 0.05f;
    float cautiousMaxAngle = 50.0f;
    float cautiousMaxDistance = 100.0f;
    float cautiousAngularVelocityFactor = 30.0f;
    float steerSensitivity = 0.05f;
    float accelSensitivity = 0.04f;
    float brakeSensitivity = 1.0f;
    float lateralWanderDistance = 3.0f;
    float lateralWanderSpeed = 0.1f;
    float accelWanderAmount = 0.1f;
    float accelWanderSpeed = 0.1f;
    BrakeCondition brakeCondition = BrakeCondition::TargetDistance;
    bool driving = false;
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<Engine::BehaviourTree> speedBehaviorTree;
    Engine::Ref<Engine::BehaviourTree> steeringBehaviorTree;
    bool stopWhenTargetReached = false;
    float reachTargetThreshold = 2.0f;
    // Not read by the driver.
    Engine::Ref<Engine::BehaviourTree> bt1, bt2;

    bool Driving() const { return driving; }
    void SetDriving(bool value) { driving = value; }
    float AvoidPathOffset() const { return avoidPathOffset; }
    void SetAvoidPathOffset(float value) { avoidPathOffset = value; }
    float DesiredSpeed() const { return desiredSpeed; }
    float RandomPerlin() const { return randomPerlin; }
    float AvoidOtherCarTime() const { return avoidOtherCarTime; }
    float AvoidOtherCarSlowdown() const { return avoidOtherCarSlowdown; }
    // The sensitivity the last step chose (brake or accel).
    float Sensitivity() const { return sensitivity; }
    CarController* Controller() const { return carController.Get(); }

    void SetTarget(Engine::GameObject* value);

    void OnCreate() override;
    void PhysicsTick() override;
    void OnContactStay(const Engine::Collision& collision) override;

private:
    float TimelineTime() const;

    Engine::RunState<float> randomPerlin{0.0f};
    Engine::RunState<Engine::Handle<CarController>> carController;
    Engine::RunState<float> avoidOtherCarTime{0.0f};
    Engine::RunState<float> avoidOtherCarSlowdown{0.0f};
    Engine::RunState<float> avoidPathOffset{0.0f};
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
    Engine::RunState<Engine::Handle<Engine::Rigidbody>> rigidBodyObj;
    Engine::RunState<Engine::SharedFloat> btSpeed;
    Engine::RunState<Engine::SharedFloat> btSteerOffset;
    Engine::RunState<float> desiredSpeed{0.0f};
    Engine::RunState<float> sensitivity{0.0f};
};

}  // namespace Corvane::Car::Ai
