#pragma once
// The pause menu of the first scene, shared by every level for the whole run. Two faces: a small
// pause button floating in front of the player and the full menu; loading menus also use it as their
// start button. Opening it pauses the game's clocks and the level's game manager and switches the
// reticles to the menu's own; closing resumes them. Each face has a placement applied to the
// head-following panel on the menu's object. Subclasses say how the faces are shown.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"
#include "framework/input/ReticleSystem/PointerReticle.h"
#include "framework/input/ReticleSystem/ReticleCollection.h"
#include "framework/input/ReticleSystem/UIReticle.h"
#include "framework/ui/Pausing/ModeSettings.h"
#include "framework/ui/Pausing/PauseMode.h"
#include "framework/ui/Pausing/Settings.h"

namespace QuorvexVR::Application {
class ApplicationManager;
namespace Game {
class GameData;
}
}  // namespace QuorvexVR::Application

namespace QuorvexVR::Application::UI {
class PlayerSpace;
}

namespace QuorvexVR::Application::UI::Pausing {

class PauseMenu : public Engine::Component {
public:
    // Made on the first opening from these templates.
    Input::ReticleSystem::ReticleCollection Reticles;
    Engine::Handle<Input::ReticleSystem::UIReticle> reticleTemplate;
    Engine::Handle<Input::ReticleSystem::PointerReticle> leftPointerReticle;
    Engine::Handle<Input::ReticleSystem::PointerReticle> rightPointerReticle;

    const ModeSettings defaultButtonSettings = Settings::DefaultButton();
    const ModeSettings defaultButtonHoverSettings = Settings::DefaultButtonHover();
    const ModeSettings defaultMenuSettings = Settings::DefaultMenu();

    // The pause button, placed by the current placement.
    Engine::Handle<Engine::GameObject> pauseButtonTransform;
    // Raised when the player presses start on the menu used as a start button.
    Engine::Event<> pressedStartEvent;

    virtual void SetOpen(bool value);
    virtual bool Open() const { return open; }
    virtual bool Show() const = 0;
    virtual void SetShow(bool value) = 0;
    virtual bool MenuMode() const = 0;
    virtual void SetMenuMode(bool value) = 0;
    // Starts a resume unless one is under way: the base closes the menu at once.
    virtual void PressedResume();
    void OnCreate() override;

    // The start button was pressed: tells whoever listens.
    void PressedStart() { pressedStartEvent.Raise(); }
    Engine::Event<>& PressedStartEvent() { return pressedStartEvent; }

    Application::ApplicationManager* GetApplicationManager() const { return applicationManager.Get(); }
    void SetApplicationManager(Application::ApplicationManager* value);

    PauseMode Mode() const { return mode; }
    void SetMode(PauseMode value);
    const ModeSettings& ButtonSettings() const { return buttonSettings; }
    const ModeSettings& ButtonHoverSettings() const { return buttonHoverSettings; }
    const ModeSettings& MenuSettings() const { return menuSettings; }
    // None restores the default placement; nothing moves until the next apply.
    void SetButtonSettings(const ModeSettings* value) { buttonSettings = value ? *value : defaultButtonSettings; }
    void SetButtonHoverSettings(const ModeSettings* value) { buttonHoverSettings = value ? *value : defaultButtonHoverSettings; }
    void SetMenuSettings(const ModeSettings* value) { menuSettings = value ? *value : defaultMenuSettings; }
    // Applies the placement of the current mode; std::out_of_range for a mode outside PauseMode.
    void ApplyCurrentModeSettings();

    UI::PlayerSpace* GetPlayerSpace() const { return playerSpace.Get(); }
    void SetPlayerSpace(UI::PlayerSpace* value);
    bool Resuming() const { return resuming; }
    void SetResuming(bool value) { resuming = value; }

protected:
    void ApplyModeSettings(const ModeSettings& settings);

private:
    void InitializeReticles();
    void OnGameLevelWillUnLoaded(Game::GameData& data);

    ModeSettings buttonSettings = defaultButtonSettings;
    ModeSettings buttonHoverSettings = defaultButtonHoverSettings;
    ModeSettings menuSettings = defaultMenuSettings;
    PauseMode mode = PauseMode::Button;
    bool open = false;
    Engine::Handle<Application::ApplicationManager> applicationManager;
    bool resuming = false;
    Engine::Handle<UI::PlayerSpace> playerSpace;
    Engine::Subscription gameLevelWillUnLoaded;
};

}  // namespace QuorvexVR::Application::UI::Pausing
