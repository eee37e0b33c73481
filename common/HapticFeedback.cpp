/*
 * Creation resolves the timeline and the hand's device, and `activated` records whether that
 * worked. ActivateHaptic then starts one routine that walks the curve and sends each strength
 * through Pulse, until the last key is passed, the timeline is lost or StopHaptic ends it.
 */
#include "common/HapticFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/ControllerInputs/HapticA.h"
#include "framework/input/ControllerInputs/HapticB.h"
#include "framework/input/InputManager.h"

namespace Common {

namespace Controls = QuorvexVR::Application::Input::ControllerInputs;

void HapticFeedback::OnCreate() {
    // A timeline assigned in the scene is kept; the search on this object is only the fallback.
    if (!timelineComponent) timelineComponent.Reset(GetComponent<Engine::Timeline>());
    activated = Initialize();
}

bool HapticFeedback::Initialize() {
    if (!timelineComponent) {
        Engine::Log::Error("Missing Timeline Component");
        return false;
    }
    // Hand::Default counts as not chosen, so the scene has to name a side.
    if (hand != Hand::Right && hand != Hand::Left) {
        Engine::Log::Error("Require Hand Selection");
        return false;
    }
    auto* application = gameManager ? gameManager->ApplicationManager() : nullptr;
    auto* input = application ? application->InputManager() : nullptr;
    if (!input) {
        Engine::Log::ErrorFormat("{0} on {1} has no game manager with an input manager; it stays inactive.", TypeName(),
                                 Name());
        return false;
    }
    if (hand == Hand::Right) hapticDevice = input->GetInput<Controls::HapticA>();
    else hapticDevice = input->GetInput<Controls::HapticB>();
    // An input manager without this control also leaves the component inactive.
    return hapticDevice != nullptr;
}

void HapticFeedback::ActivateHaptic() {
    // The running check keeps two patterns from driving the same device at once.
    if (!hapticDevice || !activated || hapticProcess.IsRunning()) return;
    if (hapticCurve.Keys().empty()) {
        if (!reportedEmptyCurve) Engine::Log::ErrorFormat("{0} on {1} has an empty haptic curve; it plays nothing.", TypeName(), Name());
        reportedEmptyCurve = true;
        return;
    }
    hapticProcess = StartRoutine(HapticProcessing());
}

void HapticFeedback::StopHaptic() {
    hapticProcess.Stop();
    hapticProcess = {};
}

void HapticFeedback::Pulse(float duration, float strength) {
    if (hapticDevice) hapticDevice->Pulse(duration, strength, timelineComponent.Get());
}

Engine::Routine HapticFeedback::HapticProcessing() {
    double elapsed = 0.0;
    // The last key's time still plays: a curve ending at 0.5 s with 0.1 s frames is read at 0, 0.1
    // and so on to 0.5, which makes six pulses.
    const double total = hapticCurve.LastKeyTime();
    // Frame times summed in binary miss round times by a hair; that hair is no frame.
    while (elapsed <= total + 1e-6) {
        // Fetched anew on each pass, since the timeline can go away while the routine is
        // suspended.
        const Engine::Timeline* timeline = timelineComponent.Get();
        if (!timeline) {
            Engine::Log::ErrorFormat("{0} on {1} lost its timeline; the haptic pattern ends.", TypeName(), Name());
            break;
        }
        const float delta = static_cast<float>(timeline->DeltaTime());
        // This branch skips the addition to `elapsed`, which is what holds the pattern in place.
        if (gameManager && gameManager->IsPaused()) {
            Pulse(delta, 0.0f);
            co_await Engine::NextFrame{};
            continue;
        }
        Pulse(delta, hapticCurve.Evaluate(static_cast<float>(elapsed)));
        co_await Engine::EndOfFrame{};
        if (const Engine::Timeline* after = timelineComponent.Get()) elapsed += after->DeltaTime();
    }
    hapticProcess = {};
}

}  // namespace Common
