/*
 * The second trigger type; it passes its identity to the pressed-input base and adds no state or
 * code.
 */
#pragma once
#include "framework/input/Providers/PressedInput.h"

namespace QuorvexVR::Application::Input::ControllerInputs {

class TriggerB final : public Providers::PressedInput {
public:
    explicit TriggerB(Providers::Provider& provider) : Providers::PressedInput(provider, typeid(TriggerB)) {}
};

}  // namespace QuorvexVR::Application::Input::ControllerInputs
