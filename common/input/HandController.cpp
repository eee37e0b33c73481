/*
 * Ties an object's local pose to a hand's input control. Initialize stores the application and
 * then runs OnActivate itself, because an activation that came earlier does nothing. From then on,
 * activation subscribes to the pose control and deactivation drops it, or, where the hand isn't
 * supported, they switch behaviours off and back on. While subscribed, each raised pose reaches
 * OnControllerTransformUpdate, which copies it to the transform.
 */
#include "common/input/HandController.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/input/ControllerInputs/LeftHandTransform.h"
#include "framework/input/ControllerInputs/RightHandTransform.h"
#include "framework/input/InputManager.h"

namespace Common::Input {

namespace Controls = QuorvexVR::Application::Input::ControllerInputs;
using QuorvexVR::Application::Input::Providers::InputTransform;
using QuorvexVR::Application::Input::Providers::TransformValues;

bool HandController::Initialize(QuorvexVR::Application::Game::GameManager* inboundGameManager) {
    applicationManager.Reset(inboundGameManager ? inboundGameManager->ApplicationManager() : nullptr);
    OnActivate();
    return true;
}

bool HandController::HandSupported() const {
    auto* application = applicationManager.Get();
    auto* input = application ? application->InputManager() : nullptr;
    return input && input->IsHandSupported(activeHand);
}

void HandController::OnActivate() {
    if (!Initialized()) return;
    if (HandSupported()) AddHandTransformsUpdateEvent();
    else SetEnableUnSupportedHand(true);
}

void HandController::OnDeactivate() {
    if (!Initialized()) return;
    if (HandSupported()) RemoveHandTransformsUpdateEvent();
    else SetEnableUnSupportedHand(false);
}

void HandController::OnTeardown() {
    // Has to come before the reset: OnDeactivate returns at once when the application handle is
    // empty, which would leave the subscription or the switched-off behaviours as they were.
    OnDeactivate();
    applicationManager.Reset();
}

void HandController::SetEnableUnSupportedHand(bool value) {
    if (value) {
        std::vector<Engine::Component*> behaviours;
        GetComponentsInChildren(behaviours, false);
        // Creates the list even if nothing ends up in it, so EnableUnSupportedHand reports true
        // for an object without other enabled behaviours.
        disabledBehaviours.emplace();
        for (Engine::Component* behaviour : behaviours) {
            // Skipping this component keeps it enabled, so it can still handle the later
            // deactivation that restores the others.
            if (behaviour == this || !behaviour->Enabled()) continue;
            disabledBehaviours->emplace_back(behaviour);
            behaviour->SetEnabled(false);
        }
        return;
    }
    if (!disabledBehaviours) return;
    // Each handle is resolved again, since a behaviour may have been destroyed after it was
    // switched off.
    for (auto& behaviour : *disabledBehaviours)
        if (Engine::Component* live = behaviour.Get(); live && live != this) live->SetEnabled(true);
    disabledBehaviours.reset();
}

void HandController::OnControllerTransformUpdate(TransformValues& values) {
    GetTransform().SetLocalPosition(values.Position.Current());
    GetTransform().SetLocalRotation(values.Rotation.Current());
}

InputTransform* HandController::GetActiveTransformFromManager(Hand hand) const {
    auto* application = applicationManager.Get();
    auto* input = application ? application->InputManager() : nullptr;
    switch (hand) {
        case Hand::Right: return input ? input->GetInput<Controls::RightHandTransform>() : nullptr;
        case Hand::Left: return input ? input->GetInput<Controls::LeftHandTransform>() : nullptr;
        case Hand::None: throw std::invalid_argument("Hand.None hand not supported");
        case Hand::Max: throw std::invalid_argument("Hand.Max hand not supported");
    }
    throw std::out_of_range("hand");
}

void HandController::AddHandTransformsUpdateEvent() {
    // Keeps a repeated call from replacing a live subscription.
    if (Subscribed()) return;
    InputTransform* source = GetActiveTransformFromManager(activeHand);
    if (!source) return;
    activeInputTransform = source;
    auto handler = InputTransform::ChangedDelegate::Bind<&HandController::OnControllerTransformUpdate>(this);
    // usePhysicsTick is read only here, so changing it while subscribed has no effect until the
    // next subscription.
    poseSubscription = usePhysicsTick ? source->FixedUpdated.Subscribe(handler) : source->Updated.Subscribe(handler);
}

void HandController::RemoveHandTransformsUpdateEvent() {
    if (!Initialized() || !Subscribed()) return;
    poseSubscription.Reset();
    activeInputTransform = nullptr;
}

}  // namespace Common::Input
