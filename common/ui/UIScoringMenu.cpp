/*
 * Runs the end-of-level menu as a chain in which each animation's end starts the next step.
 * SetShowing picks the hero's view and closes the cube; the cube's closed report switches the
 * score panel on, ScoringMenuDone switches the buttons panel on, and that panel's report of 1
 * tells the base class that the menu is in. SetCanTransitionOut then enables the buttons, and a
 * press starts a leave routine that plays its sounds before calling the base class's action.
 */
#include "common/ui/UIScoringMenu.h"

#include "common/NamedCall.h"
#include "common/game/VelmoraActiveLevel.h"
#include "common/game/VelmoraScore.h"
#include "engine/core/GameObject.h"
#include "framework/app/ApplicationManager.h"
#include "framework/save/ScoringManager.h"

namespace Common::UI {

namespace Scoring = QuorvexVR::Application::UI::Scoring;

void UIScoringMenu::OnCreate() {
    ScoringMenu::OnCreate();
    // All views start hidden, so SetShowing only has to switch on the one it picks.
    for (auto& view : winLooseViews)
        if (auto* v = view.Get()) v->GetGameObject().SetActive(false);
    animator.Reset(GetComponent<Engine::Animator>());
    SetButtonsAllowed(false);
}

void UIScoringMenu::SetButtonsAllowed(bool value) {
    ScoringMenu::SetButtonsAllowed(value);
    if (auto* b = replayButton.Get()) b->interactable = value;
    if (auto* b = homeButton.Get()) b->interactable = value;
    // Reads win, so SetShowing must have settled the result before the buttons are allowed.
    if (auto* b = nextButton.Get()) b->interactable = value && win;
}

void UIScoringMenu::HoldCube(TransitionEffect::TransitionCube* cube) {
    // The old subscription goes first, so a cube that is no longer held cannot drive this menu.
    cubeFinished = {};
    transitionCube.Reset(cube);
    if (cube)
        cubeFinished = cube->FinishedTransition().Subscribe(
            Engine::Delegate<int>::Bind<&UIScoringMenu::TransitionCubeOnFinishedTransition>(this));
}

void UIScoringMenu::SetShowing(bool value) {
    if (value == Showing()) return;
    ScoringMenu::SetShowing(value);
    if (!value) {
        // The cube now belongs to the UI manager (or stays closed where it is): forget it.
        HoldCube(nullptr);
        // Called by hand because the subscription has just been dropped: it switches the buttons
        // panel off and announces the start of the way out.
        TransitionCubeOnFinishedTransition(0);
        return;
    }
    // The cube may have been assigned from outside without a subscription; passing it through
    // HoldCube adds one before the cube is told to close.
    HoldCube(transitionCube.Get());

    auto* app = GetApplicationManager();
    auto* level = app ? dynamic_cast<Game::VelmoraActiveLevel*>(app->ActiveLevel()) : nullptr;
    // Game value 1 maps to view 0 and 6 to view 5. Without a fitting level the index is -1, which
    // the range check turns into no view.
    const int index = (level ? level->GameIndex() : 0) - 1;
    EndGame::WinLooseView* view =
        index >= 0 && index < ViewCount ? winLooseViews[static_cast<std::size_t>(index)].Get() : nullptr;
    auto* scoring = app ? app->ScoringManager() : nullptr;
    const auto* score = scoring ? scoring->GetLastScore<Game::VelmoraScore>() : nullptr;
    win = score && score->Win;
    if (view) {
        view->GetGameObject().SetActive(true);
        if (auto* fail = view->FailView()) fail->SetActive(!win);
        if (auto* won = view->WinView()) won->SetActive(win);
    }
    if (win) playerWinEvent.Invoke();
    else playerLoseEvent.Invoke();

    TransitionEffect::TransitionCube* cube = transitionCube.Get();
    // A cube that is already closed has no closing end left to report, so the step that report
    // would trigger is run directly.
    if (cube && cube->On()) {
        TransitionCubeOnFinishedTransition(1);
    } else if (cube) {
        cube->SetOn(true);
    }
}

void UIScoringMenu::SetCanTransitionOut(bool value) {
    if (value == CanTransitionOut()) return;
    ScoringMenu::SetCanTransitionOut(value);
    if (!value) return;
    // Kept across the scoring scene's unload, so the next briefing opens from behind the same cube.
    if (auto* cube = transitionCube.Get()) SetTransitionObject(&cube->GetGameObject());
    SetButtonsAllowed(true);
}

void UIScoringMenu::TransitionCubeOnFinishedTransition(int transitionPoint) {
    if (transitionPoint == 1) {
        SetTransitionScoreOn(true);
        if (auto* source = scoreAudioSource.Get()) source->Play();
        return;
    }
    SetTransitionOn(false);
    SendStartedTransitionOut();
}

void UIScoringMenu::TransitionPoint(int eventPoint) {
    // Drops a report that disagrees with the animator's bool, such as a 1 arriving after the panel
    // was told to leave.
    if (TransitionOn() != (eventPoint == 1)) return;
    point = eventPoint;
    if (eventPoint == 1) {
        SendFinishedTransitionIn();
        return;
    }
    if (auto* cube = transitionCube.Get()) cube->SetOn(false);
}

void UIScoringMenu::ScoringMenuDone() { SetTransitionOn(true); }

bool UIScoringMenu::TransitionOn() const {
    const auto* a = animator.Get();
    return a && a->GetBool(OnHash);
}

void UIScoringMenu::SetTransitionOn(bool value) {
    if (auto* a = animator.Get()) a->SetBool(OnHash, value);
}

bool UIScoringMenu::TransitionScoreOn() const {
    const auto* a = animator.Get();
    return a && a->GetBool(ScoreOnHash);
}

void UIScoringMenu::SetTransitionScoreOn(bool value) {
    if (auto* a = animator.Get()) a->SetBool(ScoreOnHash, value);
}

void UIScoringMenu::SetTransitionEnumerator(std::optional<Engine::Routine> routine) {
    StopRoutine(transitionEnumerator);
    transitionEnumerator = {};
    if (routine) transitionEnumerator = StartRoutine(std::move(*routine));
}

// The handle is read again on each frame of the wait, so a source that disappears while playing
// ends the wait.
Engine::Routine UIScoringMenu::WaitForAudio(Engine::Handle<Engine::AudioSource> audio) {
    Engine::AudioSource* source = audio.Get();
    if (!source || !source->clip) co_return;
    source->Play();
    co_await Engine::NextFrame{};
    while (audio.Get() && audio->IsPlaying()) co_await Engine::NextFrame{};
}

void UIScoringMenu::ToggleAmbient() {
    if (auto* a = ambient.Get()) a->ToggleAnimatorBool();
}

void UIScoringMenu::Home() {
    // Switched off before the routine starts, so a second press during the sounds does not begin
    // another leave.
    SetButtonsAllowed(false);
    SetTransitionEnumerator(LeaveHome());
}

void UIScoringMenu::NextGame() {
    SetButtonsAllowed(false);
    SetTransitionEnumerator(LeaveNext());
}

void UIScoringMenu::Retry() {
    SetButtonsAllowed(false);
    SetTransitionEnumerator(LeaveRetry());
}

Engine::Routine UIScoringMenu::LeaveHome() {
    ToggleAmbient();
    co_await WaitForAudio(buttonClick);
    co_await WaitForAudio(returnHome);
    // Cleared before the base call, so Leaving() is already false when the base class acts, and a
    // routine set from there does not try to stop this one.
    transitionEnumerator = {};
    ScoringMenu::Home();
}

Engine::Routine UIScoringMenu::LeaveNext() {
    co_await WaitForAudio(buttonClick);
    transitionEnumerator = {};
    ScoringMenu::NextGame();
}

Engine::Routine UIScoringMenu::LeaveRetry() {
    ToggleAmbient();
    co_await WaitForAudio(buttonClick);
    co_await WaitForAudio(restarting);
    transitionEnumerator = {};
    ScoringMenu::Retry();
}

bool UIScoringMenu::CallNamed(std::string_view name) {
    if (auto p = IntArgument(name, "TransitionPoint")) {
        TransitionPoint(*p);
        return true;
    }
    if (name == "ScoringMenuDone") {
        ScoringMenuDone();
        return true;
    }
    return ScoringMenu::CallNamed(name);
}

void UIScoringMenu::OnTeardown() {
    // The delegate holds a plain pointer to this menu, so the subscription must end before the
    // menu does; the cube can outlive it.
    cubeFinished = {};
    ScoringMenu::OnTeardown();
}

}  // namespace Common::UI
