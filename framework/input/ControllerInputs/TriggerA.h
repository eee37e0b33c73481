/*
 * A trigger built on the same pressed-input base as the grips, told apart by the type it passes.
 */
#pragma once
#include "framework/input/Providers/PressedInput.h"

namespace QuorvexVR::Application::Input::ControllerInputs {

class TriggerA final : public Providers::PressedInput {
public:
    explicit TriggerA(Providers::Provider& provider) : Providers::PressedInput(provider, typeid(TriggerA)) {}
};

}  // namespace QuorvexVR::Application::Input::ControllerInputs
