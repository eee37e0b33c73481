/*
 * A distinct type over the button base, so that a lookup by type can tell this button from others.
 */
#pragma once
#include "framework/input/Providers/ButtonInput.h"

namespace QuorvexVR::Application::Input::ControllerInputs {

class ButtonTwo final : public Providers::ButtonInput {
public:
    explicit ButtonTwo(Providers::Provider& provider) : Providers::ButtonInput(provider, typeid(ButtonTwo)) {}
};

}  // namespace QuorvexVR::Application::Input::ControllerInputs
