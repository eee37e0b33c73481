/*
 * Subscribes to the touchpad's two upward swipe events at creation and passes either one on to the
 * flight controller as a boost. The subscriptions last until teardown.
 */
#include "episodes/kestamir/BoostTouchInput.h"

#include "engine/core/World.h"
#include "episodes/kestamir/KestamirController.h"
#include "episodes/kestamir/KestamirGameManager.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/ControllerInputs/TouchpadA.h"
#include "framework/input/InputManager.h"
#include "framework/input/PressSwipeArgs.h"
#include "framework/input/TouchSwipeArgs.h"

namespace Kestamir {

namespace Input = QuorvexVR::Application::Input;

void BoostTouchInput::OnCreate() {
    // A manager set in the scene is kept; the world is searched only when the reference is empty.
    if (!kestamirGameManager.Get()) kestamirGameManager.Reset(GetWorld().FindObjectOfType<KestamirGameManager>());
    auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
    auto* input = application ? application->InputManager() : nullptr;
    touchpadA = input ? input->GetInput<Input::ControllerInputs::TouchpadA>() : nullptr;
    // A touchpad is found only through an existing input manager, so testing it first also guards
    // the call on input.
    if (!touchpadA || !input->ShouldUseMobileOffset()) return;
    // The cast picks the overload by its argument type; the name alone would be ambiguous to Bind.
    pressSwiped = touchpadA->PressSwipedUp.Subscribe(
        Engine::Delegate<Input::InputType&, Input::PressSwipeArgs&>::Bind<
            static_cast<void (BoostTouchInput::*)(Input::InputType&, Input::PressSwipeArgs&)>(&BoostTouchInput::OnTouchpadSwipedUp)>(this));
    touchSwiped = touchpadA->TouchSwipedUp.Subscribe(
        Engine::Delegate<Input::InputType&, Input::TouchSwipeArgs&>::Bind<
            static_cast<void (BoostTouchInput::*)(Input::InputType&, Input::TouchSwipeArgs&)>(&BoostTouchInput::OnTouchpadSwipedUp)>(this));
}

void BoostTouchInput::OnTeardown() {
    // Dropping both subscriptions keeps the touchpad from calling into a component that is being
    // torn down.
    pressSwiped.Reset();
    touchSwiped.Reset();
    touchpadA = nullptr;
}

// An empty controller reference makes the swipe do nothing.
void BoostTouchInput::OnTouchpadSwipedUp(Input::InputType&, Input::PressSwipeArgs&) {
    if (KestamirController* flight = kestamirController.Get()) flight->ActivateBoost();
}

void BoostTouchInput::OnTouchpadSwipedUp(Input::InputType&, Input::TouchSwipeArgs&) {
    if (KestamirController* flight = kestamirController.Get()) flight->ActivateBoost();
}

}  // namespace Kestamir
