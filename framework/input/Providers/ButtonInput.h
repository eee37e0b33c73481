#pragma once
// A button control. Every button of this headset reads the controller's app button. The button is
// polled only while Pressed has a handler; each poll reports at most one edge.
#include <typeinfo>

#include "engine/core/Event.h"
#include "framework/input/InputType.h"
#include "framework/input/PolledEvent.h"

namespace QuorvexVR::Application::Input::Providers {

class ButtonInput : public InputType {
public:
    using PressedChangedDelegate = Engine::Delegate<bool>;

    // The physical button now.
    bool IsPressed() const { return (this->*buttonPressed)(); }
    // The state seen by the last poll (kept when polling stops).
    bool InputPressed() const { return inputPressed; }

    bool ApplicationButtonIsPressed() const;
    bool HomeButtonIsPressed() const;

    virtual void CheckButtonPressed();

    PolledEvent<bool> Pressed;

protected:
    ButtonInput(Provider& provider, const std::type_info& controlType);

private:
    bool inputPressed = false;
    bool (ButtonInput::*buttonPressed)() const;
};

}  // namespace QuorvexVR::Application::Input::Providers
