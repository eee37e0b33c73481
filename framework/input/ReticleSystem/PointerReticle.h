#pragma once
// A laser pointer in one hand: it follows that hand's pose from the arm model, casts along the
// hand's forward axis, and clicks a target only once the dwell is full and the hand's trigger was
// pressed while pointing at that target (before or after the dwell filled). A change of target
// forgets the press. It holds its hand's pose and trigger controls while it is initialised.
#include "engine/core/Subscription.h"
#include "engine/math/Math.h"
#include "framework/input/GestureDelegates.h"
#include "framework/input/Providers/TransformValues.h"
#include "framework/input/ReticleSystem/Hand.h"
#include "framework/input/ReticleSystem/Reticle.h"

namespace QuorvexVR::Application::Input {
class InputType;
namespace Providers {
class InputTransform;
class PressedInput;
}  // namespace Providers
}  // namespace QuorvexVR::Application::Input

namespace QuorvexVR::Application::Input::ReticleSystem {

class PointerReticle : public Reticle {
public:
    // 90 degrees about the left axis: undoes the swing arm model's turn of the controller.
    static inline const Engine::Quaternion AxisAngle90Left =
        Engine::Quat::AngleAxis(90.0f, Engine::Vector3(-1.0f, 0.0f, 0.0f));

    PointerReticle() = default;

    // The hand this reticle belongs to; any value but Right uses the left hand's controls.
    ReticleSystem::Hand Hand() const { return hand; }
    void SetHand(ReticleSystem::Hand value) { hand = value; }

    void SetTarget(Engine::GameObject* value) override;
    void SetTargetCamera(Engine::Camera* value) override;
    void SetInitialized(bool value) override;
    void UpdateDwell() override {}
    void UpdateIdle() override {}
    void ResetPointerData() override;
    Engine::Routine FinishedDwell() override;

    void RegisterInput(bool doRegister);
    void OnInputTransformChanged(Providers::TransformValues& transformValues);
    void PressedInputOnPressedUpdated(InputType& sender, PressArgs& pressArgs);
    bool ShouldApplyDayDreamRotationFixForSwing() const;
    bool TriggerPressedOnThisTarget() const { return triggerPressedOnThisTarget; }

private:
    Engine::RunState<Providers::InputTransform*> inputTransform;
    Engine::RunState<Providers::PressedInput*> pressedInput;
    Engine::Subscription poseUpdated, poseFixedUpdated, triggerUpdated;
    Engine::RunState<Engine::Vector3> lastKnownCameraPosition{0.0f};
    Engine::RunState<Engine::Quaternion> lastKnownCameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::RunState<bool> triggerPressedOnThisTarget;
    ReticleSystem::Hand hand = ReticleSystem::Hand::None;
};

}  // namespace QuorvexVR::Application::Input::ReticleSystem
