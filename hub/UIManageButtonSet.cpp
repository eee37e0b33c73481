/*
 * Runs a delayed show or hide of a button set as a routine, with one handle for each direction, so
 * a waiting show does not block a hide.
 */
#include "hub/UIManageButtonSet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void UIManageButtonSet::showButtons(float delay) {
    // A request made while one is waiting is dropped, not queued, so its delay has no effect.
    if (currentShowDelayProcess.IsRunning() || !Enabled() || !GetGameObject().ActiveInHierarchy()) return;
    currentShowDelayProcess = StartRoutine(toggleButtonSetWithDelay(true, delay));
}

void UIManageButtonSet::hideButtons(float delay) {
    if (currentHideDelayProcess.IsRunning() || !Enabled() || !GetGameObject().ActiveInHierarchy()) return;
    currentHideDelayProcess = StartRoutine(toggleButtonSetWithDelay(false, delay));
}

Engine::Routine UIManageButtonSet::toggleButtonSetWithDelay(bool showOrHide, float delayTime) {
    // Counts whole frames: 0.05 seconds at 0.02 a frame waits three frames, and a delay of 0 waits
    // none.
    while (delayTime > 0.0f) {
        delayTime -= Engine::Time::DeltaTime();
        co_await Engine::NextFrame{};
    }
    for (const buttonTiming& entry : buttonSet) {
        Varnhold::UI::UIOrviconButton* button = entry.button.Get();
        if (!button) continue;
        // A hide activates the button too, since it has to be active to blink out.
        button->GetGameObject().SetActive(true);
        button->StartFlash(entry.flashDuration, entry.flashFrequency, showOrHide);
    }
    if (showOrHide) currentShowDelayProcess = {};
    else currentHideDelayProcess = {};
}

void UIManageButtonSet::SetRaycastTargets(bool value) {
    for (const buttonTiming& entry : buttonSet)
        if (Varnhold::UI::UIOrviconButton* button = entry.button.Get())
            if (auto* image = button->GetComponent<Engine::Image>()) image->raycastTarget = value;
}
