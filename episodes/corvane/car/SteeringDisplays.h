#pragma once
// What shows the player's steering: the wheel's animation blend, an indicator turned about its z
// axis, the line between two objects, and a model that follows a tracked device (the head or a hand).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"

namespace Engine {
class Animator;
class LineRenderer;
}  // namespace Engine

namespace Corvane::Car {
class CarUserControl;
}

namespace Corvane::Animator {

class SteeringWheelControl : public Engine::Component {
public:
    SteeringWheelControl() = default;

    Engine::Ref<Car::CarUserControl> carUserControl;

    static int BlendHash();
    void OnCreate() override;
    void PhysicsTick() override;

private:
    Engine::RunState<float> increment{1.0f};
    Engine::RunState<Engine::Handle<Engine::Animator>> animator;
};

}  // namespace Corvane::Animator

class CorvaneSteeringAngleIndicator : public Engine::Component {
public:
    CorvaneSteeringAngleIndicator() = default;

    Engine::Ref<Corvane::Car::CarUserControl> carUserControl;
    float rotationMult = 1.0f;

    void LateTick() override;
};

class CorvaneSteeringConnection : public Engine::Component {
public:
    CorvaneSteeringConnection() = default;

    Engine::Ref<Engine::GameObject> a, b;

    void OnCreate() override;
    void Tick() override;

private:
    Engine::RunState<Engine::Handle<Engine::LineRenderer>> lineRenderer;
};

class CorvaneMotionController : public Engine::Component {
public:
    enum class TrackedDevice { Head = 0, LeftHand = 1, RightHand = 2 };

    CorvaneMotionController() = default;

    TrackedDevice device = TrackedDevice::RightHand;

    void Tick() override;
};
