/*
 * Fetches the two haptic controls from the running application's input manager and pulses a given
 * one on request.
 */
#include "episodes/orthelle/qx/EnemyHaptics.h"

#include "framework/app/ApplicationManager.h"
#include "framework/game/GameManager.h"
#include "framework/input/ControllerInputs/HapticA.h"
#include "framework/input/ControllerInputs/HapticB.h"
#include "framework/input/InputManager.h"

namespace Orthelle::QX {

namespace Controls = QuorvexVR::Application::Input::ControllerInputs;

// Both pointers stay null when there is no application or input manager. Callers can still hand
// them to Pulse, which ignores a null control.
EnemyHaptics EnemyHaptics::Find() {
    EnemyHaptics found;
    auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
    auto* input = application ? application->InputManager() : nullptr;
    if (!input) return found;
    found.hapticA = input->GetInput<Controls::HapticA>();
    found.hapticB = input->GetInput<Controls::HapticB>();
    return found;
}

void EnemyHaptics::Pulse(QuorvexVR::Application::Input::Providers::HapticInput* control, float duration, float strength) {
    if (control) control->Pulse(duration, strength);
}

}  // namespace Orthelle::QX
