#pragma once
// The pause menu whose faces an animator drives: "ButtonOn" shows the floating pause button,
// "MenuOn" the menu, "MenuMode" tells play from the loading menu's start button. Resuming plays a
// countdown ("CountDown"); the game stays paused until the countdown's animation event
// CountDownComplete closes the menu.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/Pausing/PauseMenu.h"

namespace QuorvexVR::Application::UI::Pausing {

class AnimatedPauseMenu : public PauseMenu {
public:
    static inline const int ButtonOnHash = Engine::Animator::StringToHash("ButtonOn");
    static inline const int MenuOnHash = Engine::Animator::StringToHash("MenuOn");
    static inline const int MenuModeHash = Engine::Animator::StringToHash("MenuMode");
    static inline const int CountDownHash = Engine::Animator::StringToHash("CountDown");

    // The menu's world-space canvases, given the main camera as their event camera while shown.
    std::vector<Engine::Handle<Engine::Canvas>> canvases;
    // Active exactly while the menu is shown.
    Engine::Handle<Engine::GameObject> showObject;
    Engine::Handle<Engine::Animator> pauseMenuAnimator;

    void SetOpen(bool value) override;
    bool Show() const override;
    // Showing always closes the menu.
    void SetShow(bool value) override;
    bool MenuMode() const override;
    void SetMenuMode(bool value) override;
    // Only in menu mode: starts the countdown and keeps the game paused until it completes.
    void PressedResume() override;
    void CountDownComplete() { SetOpen(false); }

    bool CallNamed(std::string_view name) override;
    void Tick() override;

private:
    Engine::Handle<Engine::Camera> targetCamera;
};

}  // namespace QuorvexVR::Application::UI::Pausing
