/*
 * Sets the elbow's extension offset to the same numbers the base model starts with, and tags the
 * model Default.
 */
#pragma once
#include "framework/input/Providers/ArmModel.h"

namespace QuorvexVR::Application::Input::Providers {

class ArmModelDefault final : public ArmModel {
public:
    explicit ArmModelDefault(Provider& provider) : ArmModel(provider, MobileMovementType::Default) {
        ArmExtensionOffset = Engine::Vector3(-0.13f, 0.14f, 0.08f);
    }
};

}  // namespace QuorvexVR::Application::Input::Providers
