#pragma once
// The two haptic controls the enemies' blows and shots pulse when the player blocks them: A for the
// right hand, B for the left. None outside a running application.
namespace QuorvexVR::Application::Input::Providers {
class HapticInput;
}

namespace Orthelle::QX {

struct EnemyHaptics {
    QuorvexVR::Application::Input::Providers::HapticInput* hapticA = nullptr;
    QuorvexVR::Application::Input::Providers::HapticInput* hapticB = nullptr;

    // Looks the controls up through the application object's input manager.
    static EnemyHaptics Find();
    static void Pulse(QuorvexVR::Application::Input::Providers::HapticInput* control, float duration, float strength);
};

}  // namespace Orthelle::QX
