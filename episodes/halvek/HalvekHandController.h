#pragma once
// The pose follower of one of the player's arms. A hand the headset does not serve takes the other
// hand's pose control for itself but ignores its updates, so that arm stays where the scene placed
// it; in per-frame mode its model is hidden too. Once taken, the control is kept: the arm never
// starts following later, whatever its activation.
#include "common/input/HandController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace Halvek {

class HalvekHandController : public Common::Input::HandController {
public:
    using InputTransform = QuorvexVR::Application::Input::Providers::InputTransform;
    using TransformValues = QuorvexVR::Application::Input::Providers::TransformValues;

    // The visible arm model.
    Engine::Ref<Engine::GameObject> armModel;

    bool EnableUnSupportedHand() const override { return activeInputTransform != nullptr; }
    void SetEnableUnSupportedHand(bool value) override;
    void OnControllerTransformUpdate(TransformValues& values) override;

private:
    // The pose control this arm took in the unsupported-hand mode; the base's own source is apart.
    InputTransform* activeInputTransform = nullptr;
    Engine::Subscription unsupportedSubscription;
};

}  // namespace Halvek
