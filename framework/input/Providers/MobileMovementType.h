#pragma once
namespace QuorvexVR::Application::Input::Providers {

// Which arm-model variant turns the controller's orientation into a hand pose; each level names one.
enum class MobileMovementType {
    Default = 0,
    Shoot = 1,
    Swing = 2,
    Throw = 3,
};

}  // namespace QuorvexVR::Application::Input::Providers
