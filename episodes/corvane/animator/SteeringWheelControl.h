#pragma once
// The steering wheel's animation: its blend follows the player's head rotation.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"

namespace Engine {
class Animator;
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
