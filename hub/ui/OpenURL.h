#pragma once
// Opens a web link given by the scene in the system browser, at once (openURL) or, once armed
// (ActivateURLHook), at the moment the application next loses focus: leaving raises AppUnfocused and
// opens the armed link; coming back raises AppFocused and disarms. Arming again replaces the armed
// link and keeps one hook, so one focus loss opens one link. The browser refuses anything but http
// and https links (Engine::Browser).
#include <string>
#include <string_view>

#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"
#include "framework/game/GameManager.h"

namespace Varnhold::UI {

class OpenURL : public Engine::Component {
public:
    OpenURL() = default;
    OpenURL(const OpenURL&) = delete;

    Engine::Handle<QuorvexVR::Application::Game::GameManager> gameManager;
    std::string activeURL;
    Engine::BindableEvent<> AppFocused;
    Engine::BindableEvent<> AppUnfocused;

    void openURL(std::string_view url);
    void ActivateURLHook(std::string_view url);
    void OnFocus(bool b);
    bool Armed() const { return focusHook.IsActive(); }

    void OnTeardown() override;

private:
    Engine::Subscription focusHook;
};

}  // namespace Varnhold::UI
