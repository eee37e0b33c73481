#pragma once
// One of the player's two hands on the wheel. It follows its own controller's pose; a hand the
// headset does not serve (the second hand on a single-controller headset, whichever hand the player
// prefers) follows the other hand's pose mirrored across the body and lowered to the elbow, so one
// controller shows two hands on the wheel.
#include "common/input/HandController.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"

namespace Corvane {
class CorvaneGameManager;
}

namespace Corvane::Car::Input {

class CorvaneHandController : public Common::Input::HandController {
public:
    using InputTransform = QuorvexVR::Application::Input::Providers::InputTransform;
    using TransformValues = QuorvexVR::Application::Input::Providers::TransformValues;

    CorvaneHandController() = default;

    // Vertical offset of the mirrored hand.
    float elbowY = -0.7f;

    // The pose control followed in the unsupported-hand mode; none while the mode is off.
    InputTransform* ActiveInputTransform() const { return activeInputTransform; }

    bool EnableUnSupportedHand() const override { return activeInputTransform != nullptr; }
    void SetEnableUnSupportedHand(bool value) override;
    void OnCreate() override;
    void OnControllerTransformUpdate(TransformValues& values) override;

private:
    InputTransform* activeInputTransform = nullptr;
    Engine::Subscription mirrorSubscription;
    Engine::RunState<Engine::Handle<CorvaneGameManager>> corvaneGameManager;
};

}  // namespace Corvane::Car::Input
