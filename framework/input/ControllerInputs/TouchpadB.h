/*
 * Has its own type so that it can be looked up separately; the touchpad base supplies all
 * behaviour.
 */
#pragma once
#include "framework/input/Providers/TouchpadInput.h"

namespace QuorvexVR::Application::Input::ControllerInputs {

class TouchpadB final : public Providers::TouchpadInput {
public:
    explicit TouchpadB(Providers::Provider& provider) : Providers::TouchpadInput(provider, typeid(TouchpadB)) {}
};

}  // namespace QuorvexVR::Application::Input::ControllerInputs
