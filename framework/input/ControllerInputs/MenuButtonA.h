/*
 * A menu button built on the plain button base, adding just the type that identifies it in
 * lookups.
 */
#pragma once
#include "framework/input/Providers/ButtonInput.h"

namespace QuorvexVR::Application::Input::ControllerInputs {

class MenuButtonA final : public Providers::ButtonInput {
public:
    explicit MenuButtonA(Providers::Provider& provider) : Providers::ButtonInput(provider, typeid(MenuButtonA)) {}
};

}  // namespace QuorvexVR::Application::Input::ControllerInputs
