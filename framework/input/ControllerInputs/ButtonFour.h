/*
 * A button control with no behaviour of its own; the type it passes to the base tells it apart.
 */
#pragma once
#include "framework/input/Providers/ButtonInput.h"

namespace QuorvexVR::Application::Input::ControllerInputs {

class ButtonFour final : public Providers::ButtonInput {
public:
    explicit ButtonFour(Providers::Provider& provider) : Providers::ButtonInput(provider, typeid(ButtonFour)) {}
};

}  // namespace QuorvexVR::Application::Input::ControllerInputs
