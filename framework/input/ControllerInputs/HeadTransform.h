/*
 * A tracked-transform control for the head; it supplies its type to the base and leaves the rest
 * to it.
 */
#pragma once
#include "framework/input/Providers/InputTransform.h"

namespace QuorvexVR::Application::Input::ControllerInputs {

class HeadTransform final : public Providers::InputTransform {
public:
    explicit HeadTransform(Providers::Provider& provider) : Providers::InputTransform(provider, typeid(HeadTransform)) {}
};

}  // namespace QuorvexVR::Application::Input::ControllerInputs
