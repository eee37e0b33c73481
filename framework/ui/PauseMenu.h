#pragma once
// The pause menu of the first scene, owned by the UI manager for the whole run. Only the state the
// loading flow reads and writes is here (shown, menu mode, open, the start-pressed event); its
// animation, buttons and clock easing come with the pause menu itself.
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace QuorvexVR::Application {
class ApplicationManager;
}

namespace QuorvexVR::Application::UI::Pausing {

class PauseMenu : public Engine::Component {
public:
    // Raised when the player presses start on the menu used as a start button.
    Engine::Event<> pressedStartEvent;

    Application::ApplicationManager* GetApplicationManager() const { return applicationManager; }
    void SetApplicationManager(Application::ApplicationManager* value) { applicationManager = value; }

    virtual bool Show() const { return show; }
    virtual void SetShow(bool value) { show = value; }
    virtual bool MenuMode() const { return menuMode; }
    virtual void SetMenuMode(bool value) { menuMode = value; }
    virtual bool Open() const { return open; }
    virtual void SetOpen(bool value) { open = value; }
    virtual void PressedResume() { SetOpen(false); }
    // The start button was pressed: tells whoever listens.
    virtual void PressedStart() { pressedStartEvent.Raise(); }

private:
    Application::ApplicationManager* applicationManager = nullptr;
    bool show = false;
    bool menuMode = true;
    bool open = false;
};

}  // namespace QuorvexVR::Application::UI::Pausing
