/*
 * Runs the briefing as a chain in which each animation's end starts the next step. SetShowing
 * picks the page and closes the cube; the closed cube turns the page on, and TransitionPoint(1)
 * reports the transition in as finished. SetCanTransitionOut then enables the buttons, PressedPlay
 * turns the page off, and TransitionPoint(0) opens the cube. The open cube brings up the start
 * button, PressedStart runs the countdown, and Go closes the menu. Without a page, or when going
 * home, the page and countdown steps are skipped and the cube's ends send the reports themselves.
 */
#include "common/ui/pausing/CountDown.h"

#include "common/NamedCall.h"
#include "engine/core/Log.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/ActiveLevel.h"

namespace Common::UI::Pausing {

using Cube = Common::TransitionEffect::TransitionCube;

void CountDown::OnCreate() {
    LoadingMenu::OnCreate();
    for (auto& page : gameMenus)
        if (auto* object = page.Get()) object->SetActive(false);
    animator.Reset(GetComponent<Engine::Animator>());
    SetButtonsAllowed(false);
}

bool CountDown::TransitionOn() const {
    const auto* a = animator.Get();
    return a && a->GetBool(OnHash);
}

void CountDown::SetTransitionOn(bool value) {
    // Without a page the flag stays off, as there is no page animation to run.
    if (!hasMenu) return;
    if (auto* a = animator.Get()) a->SetBool(OnHash, value);
}

void CountDown::SetShowing(bool value) {
    if (value == Showing()) return;
    LoadingMenu::SetShowing(value);
    if (!value) {
        cubeFinished.Reset();
        return;
    }
    // The end-of-level menu may have left its closed cube for this menu to carry on with.
    if (Engine::GameObject* kept = TransitionObject())
        if (auto* cube = kept->GetComponent<Cube>()) transitionCube.Reset(cube);
    Cube* cube = transitionCube.Get();
    if (cube)
        cubeFinished = cube->FinishedTransition().Subscribe(
            Engine::Delegate<int>::Bind<&CountDown::TransitionCubeOnFinishedTransition>(this));

    auto* application = GetApplicationManager();
    for (auto& toggle : preferenceToggles)
        if (auto* t = toggle.Get()) t->SetApplicationManager(application);

    const int game = application && application->ActiveLevel() ? application->ActiveLevel()->GameIndex() : 0;
    // Game values 1 to 6 give pages 0 to 5. No application or no active level counts as game 0,
    // which gives -1 and so no page; a game value of 7 gives 6, which is past the last page.
    currentLevelIndex = game - 1;
    hasMenu = currentLevelIndex >= 0 && currentLevelIndex < PageCount;
    if (hasMenu)
        if (auto* page = gameMenus[static_cast<std::size_t>(currentLevelIndex)].Get()) {
            page->SetActive(true);
            Engine::Log::InfoFormat("Briefing shows page {0}.", page->Name());
        }

    if (!cube) {
        Engine::Log::ErrorFormat("The briefing {0} has no transition cube; it cannot cover the view.", Name());
        return;
    }
    // A cube that is already closed has no closing left to finish, so its end is handled here
    // directly. This has to come after hasMenu is set, because the handler reads it.
    if (cube->Point() == 1 && cube->On()) {
        TransitionCubeOnFinishedTransition(1);
    } else {
        cube->SetTransitionOn(true);
    }
}

void CountDown::TransitionCubeOnFinishedTransition(int transitionPoint) {
    if (transitionPoint == 1) {
        SetTransitionOn(true);
        // With a page to show, this report waits for TransitionPoint(1); otherwise no page
        // animation would ever send it.
        if (!hasMenu || GoingHome) SendFinishedTransitionIn();
        return;
    }
    if (transitionPoint != 0) return;
    if (hasMenu && !GoingHome && !PauseMenuStart()) SetRegisterForUserReady(true);
    SetTransitionOn(false);
    if (!hasMenu || GoingHome) {
        // The start of the transition out is reported before the menu hides and its end
        // afterwards, so whoever hears the second report finds the menu no longer showing. Go
        // keeps the same order.
        SendStartedTransitionOut();
        SetTransitionObject(nullptr);
        SetShowing(false);
        SendFinishedTransitionOut();
        return;
    }
    // No start button came up (no pause menu to show it): the countdown runs by itself rather than
    // leaving the player in front of a level that can never start.
    if (!PauseMenuStart()) {
        Engine::Log::Warning("The briefing has no start button; the countdown starts by itself.");
        if (auto* a = animator.Get()) a->SetTrigger(ShowCountDownHash);
        StartCountDown();
    }
}

void CountDown::TransitionPoint(int eventPoint) {
    // Ignores an end that contradicts the current direction: a 0 arriving while the page is meant
    // to be on, or a 1 after it was turned off, would otherwise open the cube or report the
    // transition at the wrong moment.
    if (TransitionOn() != (eventPoint == 1)) return;
    point = eventPoint;
    if (eventPoint == 1) {
        SendFinishedTransitionIn();
    } else if (eventPoint == 0) {
        if (auto* cube = transitionCube.Get()) cube->SetTransitionOn(false);
    }
}

void CountDown::SetCanTransitionOut(bool value) {
    if (value == CanTransitionOut()) return;
    if (!value) {
        LoadingMenu::SetCanTransitionOut(false);
        return;
    }
    // Without a page the flag stays down: nothing here waits for the player.
    LoadingMenu::SetCanTransitionOut(hasMenu);
    // When going home the player has nothing left to choose, so the buttons stay as they are and
    // no voice-over starts.
    if (!GoingHome) {
        SetButtonsAllowed(true);
        if (auto* vo = autoPlayMissionVO.Get()) vo->PlayMissionVO(GetApplicationManager(), currentLevelIndex);
    }
    // In these cases no Play press will take the page down, so the cube is opened at once.
    if (!hasMenu || GoingHome)
        if (auto* cube = transitionCube.Get()) cube->SetTransitionOn(false);
}

void CountDown::SetButtonsAllowed(bool value) {
    LoadingMenu::SetButtonsAllowed(value);
    const bool usable = value && hasMenu;
    if (auto* go = goButton.Get()) {
        go->interactable = usable;
        go->GetGameObject().SetActive(false);
    }
    if (auto* next = nextPageButton.Get()) next->interactable = usable;
    if (auto* home = homeButton.Get()) home->interactable = usable;
}

void CountDown::SetRegisterForUserReady(bool value) {
    if (value == PauseMenuStart()) {
        Engine::Log::WarningFormat("Already {0}registered for user ready.", value ? "" : "un-");
        return;
    }
    if (value) {
        // Raised before the start button is asked for, so listeners learn that the level is in
        // view first.
        TransitionFadedOut.In(GetWorld()).Raise();
        SetPauseMenuStart(true);
        Engine::Log::Info("Briefing: the level is in view; the start button is up.");
    } else {
        SetPauseMenuStart(false);
    }
}

void CountDown::PressedPlay() {
    if (!WaitingToStartTransitionOut()) return;
    Engine::Log::Info("Briefing: Play.");
    // Disabled at once, so Play cannot be clicked again while the page animates out. The end of
    // that animation, not this method, opens the cube.
    SetButtonsAllowed(false);
    SetTransitionOn(false);
}

void CountDown::PressedStart() {
    LoadingMenu::PressedStart();
    SetRegisterForUserReady(false);
    if (auto* a = animator.Get()) a->SetTrigger(ShowCountDownHash);
    StartCountDown();
}

void CountDown::StartCountDown() {
    // Reached from PressedStart and from the path without a start button; the flag keeps the
    // sounds and StartClicked from happening twice.
    if (countingDown) return;
    countingDown = true;
    Engine::Log::Info("Briefing: countdown.");
    SendStartedTransitionOut();
    if (auto* audio = countdownAudio.Get()) audio->Play();
    if (auto* audio = countdownAudioAI.Get()) audio->Play();
    StartClicked.In(GetWorld()).Raise();
}

void CountDown::Go() {
    Engine::Log::Info("Briefing: go.");
    SetTransitionObject(nullptr);
    SetShowing(false);
    SendFinishedTransitionOut();
}

void CountDown::Home() { LoadingMenu::Home(); }

void CountDown::OnFinishedGoingHome() { SetTransitionOn(false); }

bool CountDown::CallNamed(std::string_view name) {
    if (auto p = IntArgument(name, "TransitionPoint")) {
        TransitionPoint(*p);
        return true;
    }
    if (name == "Go") {
        Go();
        return true;
    }
    if (name == "PressedPlay") {
        PressedPlay();
        return true;
    }
    // The score screen's animation events find a receiver here that does nothing.
    static constexpr std::string_view ScoreEvents[] = {"TurnOffScorePanel", "StartPXKFScoringSequence", "showTotalScore",
                                                       "ScoreAnimFinished", "ScoringMenuDone"};
    for (std::string_view event : ScoreEvents)
        if (name == event) return true;
    return LoadingMenu::CallNamed(name);
}

void CountDown::OnTeardown() {
    // Dropped first, so the cube can no longer call into a menu that is being torn down.
    cubeFinished.Reset();
    LoadingMenu::OnTeardown();
    // The loading menu's teardown leaves the reticles to the base; they go with the menu.
    TransitionMenuWithInput::OnTeardown();
}

}  // namespace Common::UI::Pausing
