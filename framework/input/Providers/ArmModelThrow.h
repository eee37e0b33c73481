/*
 * Pushes the elbow up, back and to the opposite side from the base default as the controller
 * rises.
 */
#pragma once
#include "framework/input/Providers/ArmModel.h"

namespace QuorvexVR::Application::Input::Providers {

class ArmModelThrow final : public ArmModel {
public:
    explicit ArmModelThrow(Provider& provider) : ArmModel(provider, MobileMovementType::Throw) {
        ArmExtensionOffset = Engine::Vector3(0.04f, 0.12f, -0.04f);
    }
};

}  // namespace QuorvexVR::Application::Input::Providers
