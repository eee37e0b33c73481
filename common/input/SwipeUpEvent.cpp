/*
 * Passes a touchpad's upward swipe on to the scene's event list. Connect reads the preferred hand,
 * picks TouchpadB for the left or TouchpadA for the right, and holds the subscription through
 * which OnTouchSwipedUp invokes the list; Disconnect drops it. Deactivation disconnects whichever
 * way the connection was made, while activation connects only if connectOnEnable is set.
 */
#include "common/input/SwipeUpEvent.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/ControllerInputs/TouchpadA.h"
#include "framework/input/ControllerInputs/TouchpadB.h"
#include "framework/input/InputManager.h"

namespace Common::Input {

namespace Controls = QuorvexVR::Application::Input::ControllerInputs;
using QuorvexVR::Application::Input::Providers::TouchpadInput;

namespace {

const char* HandName(SwipeUpEvent::Hand hand) {
    switch (hand) {
        case SwipeUpEvent::Hand::None: return "None";
        case SwipeUpEvent::Hand::Right: return "Right";
        case SwipeUpEvent::Hand::Left: return "Left";
        case SwipeUpEvent::Hand::Max: return "Max";
    }
    return "unknown";
}

}  // namespace

void SwipeUpEvent::Connect() {
    if (activated || !gameManager) return;
    auto* application = gameManager->ApplicationManager();
    auto* input = application ? application->InputManager() : nullptr;
    if (!input) {
        // The hand logged here is the one from an earlier attempt, or None at first, because the
        // preference can't be read without an input manager.
        Engine::Log::ErrorFormat("Selected Touchpad == NULL || {0}", HandName(activeHand));
        return;
    }
    // A preference changed while connected takes effect only after Disconnect and a new Connect.
    activeHand = input->PreferredHand();
    TouchpadInput* touchpad = nullptr;
    if (activeHand == Hand::Left) touchpad = input->GetInput<Controls::TouchpadB>();
    else if (activeHand == Hand::Right) touchpad = input->GetInput<Controls::TouchpadA>();
    else throw std::out_of_range(std::string("can't use : ") + HandName(activeHand));
    if (!touchpad) {
        Engine::Log::ErrorFormat("Selected Touchpad == NULL || {0}", HandName(activeHand));
        return;
    }
    activeTouchpad = touchpad;
    swipeSubscription = touchpad->TouchSwipedUp.Subscribe(
        Engine::Delegate<QuorvexVR::Application::Input::InputType&, QuorvexVR::Application::Input::TouchSwipeArgs&>::Bind<
            &SwipeUpEvent::OnTouchSwipedUp>(this));
    // Set only once the subscription is made, so an attempt that returned early can simply be
    // repeated.
    activated = true;
}

void SwipeUpEvent::Disconnect() {
    if (!activated || !activeTouchpad) return;
    swipeSubscription.Reset();
    activeTouchpad = nullptr;
    activated = false;
}

void SwipeUpEvent::OnTouchSwipedUp(QuorvexVR::Application::Input::InputType&,
                                   QuorvexVR::Application::Input::TouchSwipeArgs&) {
    swipeUpEvent.Invoke();
}

void SwipeUpEvent::OnActivate() {
    if (connectOnEnable) Connect();
}

void SwipeUpEvent::OnDeactivate() { Disconnect(); }

}  // namespace Common::Input
