/*
 * Separates this grip from its sibling by type alone; the pressed-input base holds the behaviour.
 */
#pragma once
#include "framework/input/Providers/PressedInput.h"

namespace QuorvexVR::Application::Input::ControllerInputs {

class GripB final : public Providers::PressedInput {
public:
    explicit GripB(Providers::Provider& provider) : Providers::PressedInput(provider, typeid(GripB)) {}
};

}  // namespace QuorvexVR::Application::Input::ControllerInputs
