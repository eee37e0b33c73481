/*
 * A touchpad control that leaves gestures to the touchpad base and contributes just its own type
 * at construction.
 */
#pragma once
#include "framework/input/Providers/TouchpadInput.h"

namespace QuorvexVR::Application::Input::ControllerInputs {

class TouchpadA final : public Providers::TouchpadInput {
public:
    explicit TouchpadA(Providers::Provider& provider) : Providers::TouchpadInput(provider, typeid(TouchpadA)) {}
};

}  // namespace QuorvexVR::Application::Input::ControllerInputs
