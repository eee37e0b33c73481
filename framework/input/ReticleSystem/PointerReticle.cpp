/*
 * Drives the base reticle from a tracked controller. Pose events place this object in the rig's
 * space, and at each step ResetPointerData lends that pose to the camera so that the base class
 * casts along the hand. Trigger presses set a flag that SetTarget clears on a change of target and
 * FinishedDwell waits for before the base class may click. SetInitialized takes and drops the
 * subscriptions; the hand must be chosen before that, since RegisterInput reads it at that moment.
 */
#include "framework/input/ReticleSystem/PointerReticle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/ControllerInputs/ControllerInputs.h"
#include "framework/input/InputManager.h"

namespace QuorvexVR::Application::Input::ReticleSystem {

namespace Controls = ControllerInputs;

void PointerReticle::SetTarget(Engine::GameObject* value) {
    // Process sets the target at every step, often to the same object; without this test the press
    // would be forgotten at the next step.
    if (value == Target()) return;
    triggerPressedOnThisTarget = false;
    Reticle::SetTarget(value);
}

void PointerReticle::SetTargetCamera(Engine::Camera* value) {
    // The camera is read back below instead of using value, because after a null an initialised
    // reticle picks a fallback in TargetCamera.
    Reticle::SetTargetCamera(value);
    // Hand poses are relative to the player rig, so the pointer goes beside the camera.
    if (Engine::Camera* camera = TargetCamera()) {
        GetGameObject().SetParent(camera->GetGameObject().Parent(), false);
    } else {
        GetGameObject().SetParent(nullptr, true);
    }
}

void PointerReticle::SetInitialized(bool value) {
    if (value == Initialized()) return;
    if (value) {
        Reticle::SetInitialized(true);
        // The base class stays uninitialised when there is no input module, so the controls are
        // taken only once it has accepted.
        if (Initialized()) RegisterInput(true);
    } else {
        RegisterInput(false);
        Reticle::SetInitialized(false);
    }
}

void PointerReticle::RegisterInput(bool doRegister) {
    using Pose = Providers::InputTransform::ChangedDelegate;
    if (doRegister) {
        Application::ApplicationManager* app = ApplicationManager.Get();
        InputManager* input = app ? app->InputManager() : nullptr;
        if (!input || !input->GetProvider()) return;
        if (hand == ReticleSystem::Hand::Right) {
            inputTransform = input->GetInput<Controls::RightHandTransform>();
            pressedInput = input->GetInput<Controls::TriggerA>();
        } else {
            inputTransform = input->GetInput<Controls::LeftHandTransform>();
            pressedInput = input->GetInput<Controls::TriggerB>();
        }
        poseUpdated = inputTransform->Updated.Subscribe(Pose::Bind<&PointerReticle::OnInputTransformChanged>(this));
        poseFixedUpdated = inputTransform->FixedUpdated.Subscribe(Pose::Bind<&PointerReticle::OnInputTransformChanged>(this));
        triggerUpdated =
            pressedInput->PressedUpdated.Subscribe(PressDelegate::Bind<&PointerReticle::PressedInputOnPressedUpdated>(this));
    } else {
        poseUpdated.Reset();
        poseFixedUpdated.Reset();
        triggerUpdated.Reset();
        inputTransform = nullptr;
        pressedInput = nullptr;
    }
}

void PointerReticle::OnInputTransformChanged(Providers::TransformValues& transformValues) {
    Engine::Transform& t = GetTransform();
    t.SetLocalPosition(transformValues.Position.Current());
    const Engine::Quaternion& rotation = transformValues.Rotation.Current();
    // Multiplying on the right turns the pose about the controller's own axis, not the rig's.
    t.SetLocalRotation(ShouldApplyDayDreamRotationFixForSwing() ? rotation * AxisAngle90Left : rotation);
}

bool PointerReticle::ShouldApplyDayDreamRotationFixForSwing() const {
    const Application::ApplicationManager* app = ApplicationManager.Get();
    const InputManager* input = app ? app->InputManager() : nullptr;
    return input && input->Headset() == TargetHeadset::GoogleDaydream && input->ShouldUseMobileOffset() &&
           input->MobileMovement() == Providers::MobileMovementType::Swing;
}

void PointerReticle::PressedInputOnPressedUpdated(InputType&, PressArgs& pressArgs) {
    // A release leaves the flag alone, so a short press before the dwell is full still counts.
    if (pressArgs.IsPressed) triggerPressedOnThisTarget = true;
}

void PointerReticle::ResetPointerData() {
    Engine::Camera* camera = TargetCamera();
    if (camera) {
        Engine::Transform& c = camera->GetTransform();
        lastKnownCameraPosition = c.Position();
        lastKnownCameraRotation = c.Rotation();
        c.SetPositionAndRotation(GetTransform().Position(), GetTransform().Rotation());
    }
    Reticle::ResetPointerData();
    if (camera) camera->GetTransform().SetPositionAndRotation(lastKnownCameraPosition, lastKnownCameraRotation);
}

Engine::Routine PointerReticle::FinishedDwell() {
    for (;;) {
        // The flag stays set after the click, so an automatic repeat on the same target needs no
        // second press. Going idle stops this routine and with it the wait.
        if (triggerPressedOnThisTarget) {
            co_await Reticle::FinishedDwell();
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

}  // namespace QuorvexVR::Application::Input::ReticleSystem
