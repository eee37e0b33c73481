/*
 * A pressed-input control that adds just its own type, which the constructor hands to the base.
 */
#pragma once
#include "framework/input/Providers/PressedInput.h"

namespace QuorvexVR::Application::Input::ControllerInputs {

class GripA final : public Providers::PressedInput {
public:
    explicit GripA(Providers::Provider& provider) : Providers::PressedInput(provider, typeid(GripA)) {}
};

}  // namespace QuorvexVR::Application::Input::ControllerInputs
