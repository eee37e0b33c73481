/*
 * Adds the episode's steps to the base manager's level calls, after the base on the way in and
 * before it on destruction. BeginGame wakes the level script, then informs the gameplay manager
 * and the score keeper. Two pauses are kept apart: IsPaused is the framework's, while PauseGame
 * acts on the clocks and canUnpauseFromOutOfArea remembers that leaving the area caused it.
 */
#include "episodes/halvek/HalvekGameManager.h"

#include "common/time/VelmoraClockController.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/HalvekPlayer.h"
#include "episodes/halvek/HalvekScoreManager.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/TimeManager.h"
#include "framework/game/AudioManager.h"

namespace Halvek {

namespace {

Common::Time::VelmoraClockController* Clocks() {
    return Common::Time::VelmoraClockController::Of(QuorvexVR::Application::Game::GameManager::ApplicationManager());
}

}  // namespace

void HalvekGameManager::OnCreate() {
    GameManager::OnCreate();
    if (auto* application = ApplicationManager())
        if (auto* audio = application->AudioManager()) audio->ApplyMuteSettings(false);
}

void HalvekGameManager::InitializeLevelElements() {
    GameManager::InitializeLevelElements();
    auto* clocks = Clocks();
    // Puts the level clock back to normal pace, whatever scale it held before.
    if (Engine::GlobalClock* level = clocks ? clocks->LevelClock() : nullptr) level->SetLocalTimeScale(1.0f);
}

void HalvekGameManager::BeginGame() {
    GameManager::BeginGame();
    if (Engine::GameObject* starter = gameStarter.Get()) {
        // Code run by this activation still sees GameStarted as false. Without a starter the flag,
        // the time keeper and the pause subscription are skipped, yet gameRunning is still raised.
        starter->SetActive(true);
        if (HalvekGameplayManager* gameplay = gameplayManager.Get()) {
            gameplay->GameStarted = true;
            if (HalvekScoreManager* score = gameplay->ScoreManager.Get()) score->StartTimeKeeper();
        }
        gamePaused = GamePaused.Subscribe(Engine::Delegate<bool>::Bind<&HalvekGameManager::OnGamePaused>(this));
    }
    gameRunning.Invoke();
    if (KrivDifficulty) krivDiffSettings.Invoke();
}

void HalvekGameManager::DoOnApplicationDestroy() {
    // The delegate is bound to this object, so it is dropped before the base tears down.
    gamePaused.Reset();
    GameManager::DoOnApplicationDestroy();
}

void HalvekGameManager::OutOfAreaPause(bool currentlyOut) {
    // Out and back with no menu open: the clocks stop and the flag is set, then the last branch
    // starts them and clears it. Leaving while already paused does neither.
    if (!IsPaused() && currentlyOut) {
        PauseGame(true);
        canUnpauseFromOutOfArea = true;
    }
    if (!currentlyOut && IsPaused()) {
        // The pause menu is open: its resume takes over.
        canUnpauseFromOutOfArea = false;
    } else if (!currentlyOut && canUnpauseFromOutOfArea) {
        PauseGame(false);
        canUnpauseFromOutOfArea = false;
    }
}

void HalvekGameManager::PauseGame(bool pause) {
    if (auto* clocks = Clocks()) clocks->SetGamePaused(pause);
}

void HalvekGameManager::OnGamePaused(bool pauseStatus) {
    if (!pauseStatus) return;
    if (HalvekPlayer* player = HalvekPlayer::Instance()) player->DisableInput();
}

}  // namespace Halvek
