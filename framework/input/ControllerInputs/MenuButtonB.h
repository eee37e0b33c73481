/*
 * Behaves as the button base does; its separate type lets handlers be attached to this menu button
 * alone.
 */
#pragma once
#include "framework/input/Providers/ButtonInput.h"

namespace QuorvexVR::Application::Input::ControllerInputs {

class MenuButtonB final : public Providers::ButtonInput {
public:
    explicit MenuButtonB(Providers::Provider& provider) : Providers::ButtonInput(provider, typeid(MenuButtonB)) {}
};

}  // namespace QuorvexVR::Application::Input::ControllerInputs
