/*
 * Connects a transition scene's menu to the application's managers and carries out the callback
 * handshake with its owner. TransitionIn stores one callback and shows the menu;
 * AllowTransitionOut stores two more and is accepted only while the menu shows and has not yet
 * been allowed out. The Send methods then spend these callbacks one at a time through Report. The
 * showing and can-transition-out flags are changed through virtual setters, so a subclass's
 * animation work runs inside the owner's call.
 */
#include "framework/ui/TransitionMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/ActiveLevel.h"
#include "framework/game/AudioManager.h"
#include "framework/game/GameManager.h"
#include "framework/ui/Pausing/PauseMenu.h"
#include "framework/ui/UIManager.h"

namespace QuorvexVR::Application::UI {

Application::ApplicationManager* TransitionMenu::GetApplicationManager() const {
    return Game::GameManager::ApplicationManager();
}

void TransitionMenu::OnCreate() {
    if (auto* listener = audioListener.Get()) listener->SetEnabled(false);
    auto* application = GetApplicationManager();
    // Looked up once, at creation. With no application or UI manager the handle stays empty, and
    // PauseMenuStart then reads false.
    if (application && application->UIManager()) pauseMenu.Reset(application->UIManager()->PauseMenu());
}

void TransitionMenu::PressedStart() {
    // Dropping the subscription makes the start button one-shot: later presses do not reach this
    // menu until SetPauseMenuStart(true) subscribes again.
    pressedStart.Reset();
}

Engine::GameObject* TransitionMenu::TransitionObject() const {
    auto* application = GetApplicationManager();
    return application && application->UIManager() ? application->UIManager()->TransitionObject() : nullptr;
}

void TransitionMenu::SetTransitionObject(Engine::GameObject* value) {
    auto* application = GetApplicationManager();
    if (application && application->UIManager()) application->UIManager()->SetTransitionObject(value);
}

bool TransitionMenu::PauseMenuStart() const {
    const auto* menu = pauseMenu.Get();
    // Matches just the combination SetPauseMenuStart(true) sets: shown, open and not in menu mode.
    // A pause menu open in menu mode reads as false.
    return menu && menu->Show() && !menu->MenuMode() && menu->Open();
}

namespace {

Game::GameManager* CurrentGameManager(Application::ApplicationManager* application) {
    if (!application || !application->ActiveLevel()) return nullptr;
    return application->ActiveLevel()->CurrentGameManager();
}

}  // namespace

void TransitionMenu::SetPauseMenuStart(bool value) {
    auto* menu = pauseMenu.Get();
    Game::GameManager* game = CurrentGameManager(GetApplicationManager());
    if (value) {
        if (game) {
            // Done before the menu check, so the game's reticles and toggled objects go off even
            // when there is no pause menu.
            game->SetGameReticlesActive(false);
            game->SetToggleObjectsToDeActivate(false);
        }
        if (!menu) return;
        // A repeated call with true keeps the subscription already held.
        if (!pressedStart.IsActive())
            pressedStart = menu->pressedStartEvent.Subscribe(Engine::Delegate<>::Bind<&TransitionMenu::PressedStart>(this));
        menu->SetShow(true);
        menu->SetMenuMode(false);
        menu->SetOpen(true);
        return;
    }
    if (menu) {
        // Menu mode comes back on first, so PauseMenuStart is already false while the menu closes
        // and hides.
        menu->SetMenuMode(true);
        menu->SetOpen(false);
        menu->SetShow(false);
    }
    if (game) {
        game->SetGameReticlesActive(true);
        game->SetToggleObjectsToDeActivate(true);
    }
}

void TransitionMenu::TransitionIn(Action finishedTransitionInAction) {
    if (Showing()) {
        Engine::Log::Error("The TransitionMenu is already Showing.");
        return;
    }
    // Stored before SetShowing, so that a subclass reporting from inside that call finds its
    // callback waiting.
    finishedTransitionIn = std::move(finishedTransitionInAction);
    Engine::Log::InfoFormat("Menu \"{0}\" transitioning in", Name());
    auto* application = GetApplicationManager();
    if (application && application->AudioManager()) {
        application->AudioManager()->SetActiveAudioListener(audioListener.Get());
    } else if (auto* listener = audioListener.Get()) {
        // Without an audio manager to make the listener active, the menu enables its own directly.
        listener->SetEnabled(true);
    }
    SetShowing(true);
}

void TransitionMenu::AllowTransitionOut(Action startedTransitionOutAction, Action finishedTransitionOutAction) {
    if (!Showing()) {
        Engine::Log::Error("The TransitionMenu is not Showing yet.");
        return;
    }
    // A second permission is refused because it would replace callbacks that may still be pending.
    if (CanTransitionOut()) {
        Engine::Log::Error("The TransitionMenu has already been told it can transition out.");
        return;
    }
    startedTransitionOut = std::move(startedTransitionOutAction);
    finishedTransitionOut = std::move(finishedTransitionOutAction);
    Engine::Log::InfoFormat("Menu \"{0}\" may close", Name());
    // Raised only after both callbacks are stored: HeadlessLoadingMenu, for one, may close from
    // inside this call.
    SetCanTransitionOut(true);
}

namespace {

// Takes the pending callback and clears it before calling it, so a report made from inside the
// callback (or a second report) finds none.
bool Report(std::function<void()>& pending, const char* alreadyReported, const std::string& menu, const char* step) {
    if (!pending) {
        Engine::Log::Error(alreadyReported);
        return false;
    }
    Engine::Log::InfoFormat("Menu \"{0}\" {1}", menu, step);
    auto call = std::move(pending);
    // A moved-from std::function is left in an unspecified state, so only this assignment
    // guarantees that the next test finds it empty.
    pending = nullptr;
    call();
    return true;
}

}  // namespace

bool TransitionMenu::CallNamed(std::string_view name) {
    if (name == "SendFinishedTransitionIn") {
        SendFinishedTransitionIn();
        return true;
    }
    if (name == "SendStartedTransitionOut") {
        SendStartedTransitionOut();
        return true;
    }
    if (name == "SendFinishedTransitionOut") {
        SendFinishedTransitionOut();
        return true;
    }
    return Component::CallNamed(name);
}

void TransitionMenu::SendFinishedTransitionIn() { Report(finishedTransitionIn, "Already reported finishedOpening", Name(), "is in"); }

void TransitionMenu::SendStartedTransitionOut() {
    Report(startedTransitionOut, "Already reported willBeginTurningOff", Name(), "closing");
}

void TransitionMenu::SendFinishedTransitionOut() {
    Report(finishedTransitionOut, "Already reported finishedClosing", Name(), "closed");
}

}  // namespace QuorvexVR::Application::UI
