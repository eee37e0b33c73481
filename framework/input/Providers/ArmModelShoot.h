/*
 * Pushes the elbow less sideways and upwards than the base default as the controller rises, with
 * the same forward push.
 */
#pragma once
#include "framework/input/Providers/ArmModel.h"

namespace QuorvexVR::Application::Input::Providers {

class ArmModelShoot final : public ArmModel {
public:
    explicit ArmModelShoot(Provider& provider) : ArmModel(provider, MobileMovementType::Shoot) {
        ArmExtensionOffset = Engine::Vector3(-0.09f, 0.12f, 0.08f);
    }
};

}  // namespace QuorvexVR::Application::Input::Providers
