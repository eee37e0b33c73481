/*
 * A status control for the left side that adds just its type to the shared status base.
 */
#pragma once
#include "framework/input/Providers/Status.h"

namespace QuorvexVR::Application::Input::ControllerInputs {

class StatusLeft final : public Providers::Status {
public:
    explicit StatusLeft(Providers::Provider& provider) : Providers::Status(provider, typeid(StatusLeft)) {}
};

}  // namespace QuorvexVR::Application::Input::ControllerInputs
