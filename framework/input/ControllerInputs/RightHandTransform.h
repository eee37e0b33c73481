/*
 * A tracked-transform control for the right hand; the base does the work and receives this type as
 * its identity.
 */
#pragma once
#include "framework/input/Providers/InputTransform.h"

namespace QuorvexVR::Application::Input::ControllerInputs {

class RightHandTransform final : public Providers::InputTransform {
public:
    explicit RightHandTransform(Providers::Provider& provider) : Providers::InputTransform(provider, typeid(RightHandTransform)) {}
};

}  // namespace QuorvexVR::Application::Input::ControllerInputs
