/*
 * The right-side counterpart of the left status control, differing in the type given to the base.
 */
#pragma once
#include "framework/input/Providers/Status.h"

namespace QuorvexVR::Application::Input::ControllerInputs {

class StatusRight final : public Providers::Status {
public:
    explicit StatusRight(Providers::Provider& provider) : Providers::Status(provider, typeid(StatusRight)) {}
};

}  // namespace QuorvexVR::Application::Input::ControllerInputs
