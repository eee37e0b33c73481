/*
 * All polling and events come from the button base; this class adds just its type identity, passed
 * at construction.
 */
#pragma once
#include "framework/input/Providers/ButtonInput.h"

namespace QuorvexVR::Application::Input::ControllerInputs {

class ButtonThree final : public Providers::ButtonInput {
public:
    explicit ButtonThree(Providers::Provider& provider) : Providers::ButtonInput(provider, typeid(ButtonThree)) {}
};

}  // namespace QuorvexVR::Application::Input::ControllerInputs
