/*
 * Learns the current headset through the application manager's input manager and fires the
 * matching entries. The lookup at creation comes before either hook can activate, because
 * ActivatePlatform reads its result when no game manager is set.
 */
#include "common/PlatformActivator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/input/InputManager.h"

namespace Common {

void PlatformActivator::OnCreate() {
    if (!gameManager)
        applicationManager.Reset(GetWorld().FindObjectOfType<QuorvexVR::Application::ApplicationManager>(true));
    if (onAwake) ActivatePlatform();
}

void PlatformActivator::OnBegin() {
    // With both flags set the events were already fired at creation, so this hook leaves them
    // alone.
    if (onStart && !onAwake) ActivatePlatform();
}

void PlatformActivator::ActivatePlatform() {
    // With no entries the headset is never asked for: currentPlatform keeps its value and nothing
    // is logged.
    if (platformActivationEvents.empty()) return;
    // The gameManager reference only picks the source; the manager itself comes from the static
    // accessor.
    QuorvexVR::Application::ApplicationManager* application =
        gameManager ? QuorvexVR::Application::Game::GameManager::ApplicationManager() : applicationManager.Get();
    const QuorvexVR::Application::Input::InputManager* input = application ? application->InputManager() : nullptr;
    if (!input) {
        Engine::Log::ErrorFormat("PlatformActivator on {0} found no input manager to tell the headset", Name());
        return;
    }
    currentPlatform = input->Headset();
    // Copied: an event list may change the entries while they fire.
    const std::vector<PlatformActivation> entries = platformActivationEvents;
    // Entries that name the same headset all fire, in list order.
    for (const PlatformActivation& entry : entries)
        if (entry.Platform == currentPlatform) entry.Event.Invoke();
}

}  // namespace Common
