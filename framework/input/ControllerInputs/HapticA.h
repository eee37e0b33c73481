/*
 * A haptic control that adds no code beyond passing its own type to the haptic base.
 */
#pragma once
#include "framework/input/Providers/HapticInput.h"

namespace QuorvexVR::Application::Input::ControllerInputs {

class HapticA final : public Providers::HapticInput {
public:
    explicit HapticA(Providers::Provider& provider) : Providers::HapticInput(provider, typeid(HapticA)) {}
};

}  // namespace QuorvexVR::Application::Input::ControllerInputs
