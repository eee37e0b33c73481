/*
 * Turns a polled button level into press and release events. The control type picks the reader
 * once at construction, and each poll compares its result with the state kept from the poll
 * before.
 */
#include "framework/input/Providers/ButtonInput.h"

#include "framework/input/ControllerInputs/MenuButtonA.h"
#include "framework/input/Providers/Provider.h"

namespace QuorvexVR::Application::Input::Providers {

ButtonInput::ButtonInput(Provider& provider, const std::type_info& controlType)
    : InputType(provider, true),
      Pressed(*this, Engine::Delegate<>::Bind<&ButtonInput::CheckButtonPressed>(this)),
      buttonPressed(controlType == typeid(ControllerInputs::MenuButtonA) ? &ButtonInput::ApplicationButtonIsPressed
                                                                           : &ButtonInput::HomeButtonIsPressed) {}

bool ButtonInput::ApplicationButtonIsPressed() const { return GetProvider().ControllerState.appButtonState; }

bool ButtonInput::HomeButtonIsPressed() const { return GetProvider().ControllerState.appButtonState; }

// A held or idle button raises nothing. The stored state changes before the raise, so a handler
// that reads InputPressed sees the new value.
void ButtonInput::CheckButtonPressed() {
    const bool now = IsPressed();
    if (!inputPressed && now) {
        inputPressed = true;
        Pressed.Raise(true);
    } else if (inputPressed && !now) {
        inputPressed = false;
        Pressed.Raise(false);
    }
}

}  // namespace QuorvexVR::Application::Input::Providers
