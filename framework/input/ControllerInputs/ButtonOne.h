/*
 * Gives the shared button base its own control type, ButtonOne, under which game code can ask for
 * it.
 */
#pragma once
#include "framework/input/Providers/ButtonInput.h"

namespace QuorvexVR::Application::Input::ControllerInputs {

class ButtonOne final : public Providers::ButtonInput {
public:
    explicit ButtonOne(Providers::Provider& provider) : Providers::ButtonInput(provider, typeid(ButtonOne)) {}
};

}  // namespace QuorvexVR::Application::Input::ControllerInputs
