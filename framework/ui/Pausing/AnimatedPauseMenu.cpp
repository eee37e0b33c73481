/*
 * Maps the pause menu's state onto animator flags and an object's active state. A resume only
 * starts the countdown here; the base class pauses or unpauses when SetOpen runs, which CallNamed
 * reaches through CountDownComplete. Tick keeps the canvases on the main camera while the menu
 * shows.
 */
#include "framework/ui/Pausing/AnimatedPauseMenu.h"

namespace QuorvexVR::Application::UI::Pausing {

void AnimatedPauseMenu::SetOpen(bool value) {
    // Runs first so Open() below gives the new value; the flags are written even when the base
    // finds nothing to change.
    PauseMenu::SetOpen(value);
    if (auto* animator = pauseMenuAnimator.Get()) {
        animator->SetBool(ButtonOnHash, !Open());
        animator->SetBool(MenuOnHash, Open());
    }
}

bool AnimatedPauseMenu::Show() const {
    const auto* object = showObject.Get();
    return object && object->ActiveInHierarchy();
}

void AnimatedPauseMenu::SetShow(bool value) {
    if (value == Show()) return;
    if (auto* object = showObject.Get()) object->SetActive(value);
    if (value) SetOpen(false);
}

bool AnimatedPauseMenu::MenuMode() const {
    const auto* animator = pauseMenuAnimator.Get();
    return animator && animator->GetBool(MenuModeHash);
}

void AnimatedPauseMenu::SetMenuMode(bool value) {
    if (auto* animator = pauseMenuAnimator.Get()) animator->SetBool(MenuModeHash, value);
}

void AnimatedPauseMenu::PressedResume() {
    if (!MenuMode() || Resuming()) return;
    // Blocks a second press during the countdown; the base clears it when the open menu closes.
    SetResuming(true);
    if (auto* animator = pauseMenuAnimator.Get()) {
        animator->SetBool(ButtonOnHash, false);
        animator->SetBool(MenuOnHash, false);
        animator->SetTrigger(CountDownHash);
    }
}

bool AnimatedPauseMenu::CallNamed(std::string_view name) {
    if (name == "CountDownComplete") {
        CountDownComplete();
        return true;
    }
    return PauseMenu::CallNamed(name);
}

void AnimatedPauseMenu::Tick() {
    if (!Show()) return;
    Engine::Camera* main = Engine::Camera::Main();
    if (main == targetCamera.Get()) return;
    for (auto& canvas : canvases)
        if (auto* c = canvas.Get()) c->SetWorldCamera(main);
    targetCamera.Reset(main);
}

}  // namespace QuorvexVR::Application::UI::Pausing
