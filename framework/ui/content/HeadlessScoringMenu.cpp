/*
 * Mirrors the showing state into the animator and can make the player's choice itself. Permission
 * to close allows the buttons and restarts a timer, which Tick advances until the default choice
 * is due.
 */
#include "framework/ui/content/HeadlessScoringMenu.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace QuorvexVR::Application::UI::Content {

const char* HeadlessScoringMenu::ChoiceName(Choice choice) {
    switch (choice) {
        case Choice::None: return "None";
        case Choice::Home: return "Home";
        case Choice::NextGame: return "NextGame";
        case Choice::Retry: return "Retry";
    }
    return "None";
}

void HeadlessScoringMenu::OnCreate() {
    ScoringMenu::OnCreate();
    animator.Reset(GetComponent<Engine::Animator>());
}

void HeadlessScoringMenu::SetShowing(bool value) {
    ScoringMenu::SetShowing(value);
    if (auto* a = animator.Get()) a->SetBool(OnHash, value);
}

void HeadlessScoringMenu::SetCanTransitionOut(bool value) {
    const bool changed = value != CanTransitionOut();
    ScoringMenu::SetCanTransitionOut(value);
    if (!changed || !value) return;
    SetButtonsAllowed(true);
    buttonsOnTime = 0.0f;
}

void HeadlessScoringMenu::Tick() {
    // None or a negative delay disables the automatic choice; a delay of 0 chooses on the first
    // eligible tick.
    if (chosen || !ButtonsAllowed() || defaultChoice == Choice::None || defaultChoiceSeconds < 0.0f) return;
    buttonsOnTime += Engine::Time::UnscaledDeltaTime();
    // With a delay of 1 second and ticks of 0.4, the sums are 0.4, 0.8 and 1.2, so the third tick
    // chooses.
    if (buttonsOnTime < defaultChoiceSeconds) return;
    // Stays set, so NextGame allowing the buttons again when no level is found does not cause
    // another choice.
    chosen = true;
    Engine::Log::InfoFormat("Scoring menu chooses {0}", ChoiceName(defaultChoice));
    switch (defaultChoice) {
        case Choice::Home: Home(); break;
        case Choice::NextGame: NextGame(); break;
        case Choice::Retry: Retry(); break;
        case Choice::None: break;
    }
}

}  // namespace QuorvexVR::Application::UI::Content
