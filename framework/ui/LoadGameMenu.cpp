/*
 * Drives two animator flags from the menu's state and turns elapsed time or the background's alpha
 * into transition reports.
 */
#include "framework/ui/LoadGameMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace QuorvexVR::Application::UI::Loading {

void LoadGameMenu::OnCreate() {
    TransitionMenu::OnCreate();
    animator.Reset(GetComponent<Engine::Animator>());
}

void LoadGameMenu::SetShowing(bool value) {
    TransitionMenu::SetShowing(value);
    if (auto* a = animator.Get()) {
        a->SetBool(OnHash, value);
        a->SetBool(LoadingHash, value);
    }
}

void LoadGameMenu::SetCanTransitionOut(bool value) {
    if (value == TransitionMenu::CanTransitionOut()) return;
    TransitionMenu::SetCanTransitionOut(value);
    // Runs on a change in either direction, so withdrawing the permission does not set the flag
    // again.
    if (auto* a = animator.Get()) a->SetBool(LoadingHash, false);
}

void LoadGameMenu::Tick() {
    if (WaitingToTransitionIn() && CanTransitionOut()) {
        timeAlive += Engine::Time::DeltaTime();
        // Time adds up only in ticks where closing is allowed; at 0.1 s a frame this takes about
        // 50 ticks.
        if (timeAlive >= 5.0f) SendFinishedTransitionIn();
        return;
    }
    const auto* group = backgroundCanvasGroup.Get();
    if (WaitingToFinishTransitionOut() && group && group->alpha == 0.0f) SendFinishedTransitionOut();
}

}  // namespace QuorvexVR::Application::UI::Loading
