/*
 * Its type is the sole difference from the sibling haptic control; the base does the work.
 */
#pragma once
#include "framework/input/Providers/HapticInput.h"

namespace QuorvexVR::Application::Input::ControllerInputs {

class HapticB final : public Providers::HapticInput {
public:
    explicit HapticB(Providers::Provider& provider) : Providers::HapticInput(provider, typeid(HapticB)) {}
};

}  // namespace QuorvexVR::Application::Input::ControllerInputs
