/*
 * Keeps one link and one focus subscription between calls. ActivateURLHook stores both, and
 * OnFocus then reads the link when focus goes and drops the subscription when it returns.
 */
#include "hub/ui/OpenURL.h"

#include "engine/core/Log.h"
#include "engine/platform/Browser.h"
#include "framework/app/ApplicationManager.h"

namespace Varnhold::UI {

void OpenURL::openURL(std::string_view url) {
    if (!url.empty()) Engine::Browser::Instance().OpenURL(url);
}

void OpenURL::ActivateURLHook(std::string_view url) {
    // Without an application this call changes nothing, so a link armed earlier stays armed.
    auto* application = gameManager ? QuorvexVR::Application::Game::GameManager::ApplicationManager() : nullptr;
    if (!application) {
        Engine::Log::Error("OpenURL : ActivateURLHook : Missing Game Manager : Failed URL Invoke");
        return;
    }
    activeURL = std::string(url);
    // Assigning ends the hook armed before, so arming twice still opens the link once.
    focusHook = application->OnFocus.Subscribe(Engine::Delegate<bool>::Bind<&OpenURL::OnFocus>(this));
}

void OpenURL::OnFocus(bool b) {
    if (b) {
        // Dropped before the event is raised, so a listener that arms a new link from AppFocused
        // keeps its hook.
        focusHook.Reset();
        AppFocused.Invoke();
        return;
    }
    if (activeURL.empty()) {
        Engine::Log::Error("OpenURL : OnFocus : URL is null or empty : Failed URL Invoke");
        return;
    }
    AppUnfocused.Invoke();
    Engine::Browser::Instance().OpenURL(activeURL);
}

void OpenURL::OnTeardown() { focusHook.Reset(); }

}  // namespace Varnhold::UI
