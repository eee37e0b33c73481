/*
 * A tracked-transform control for the left hand, set apart from the right one by the type it
 * passes up.
 */
#pragma once
#include "framework/input/Providers/InputTransform.h"

namespace QuorvexVR::Application::Input::ControllerInputs {

class LeftHandTransform final : public Providers::InputTransform {
public:
    explicit LeftHandTransform(Providers::Provider& provider) : Providers::InputTransform(provider, typeid(LeftHandTransform)) {}
};

}  // namespace QuorvexVR::Application::Input::ControllerInputs
