#pragma once
// The turret level's game manager. The framework drives it through the base's level steps: it starts
// play when the briefing has closed (the episode has no countdown of its own), pauses the game clocks
// while the player stands outside the play area, and raises the scene events that start the level
// script and the venue difficulty. The gameplay manager beside it runs the episode itself.
#include "engine/core/BindableEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "framework/game/GameManager.h"

namespace Halvek {

class HalvekGameplayManager;

class HalvekGameManager : public QuorvexVR::Application::Game::GameManager {
public:
    // Scene settings.
    // The root of the level script; activated when play begins.
    Engine::Ref<Engine::GameObject> gameStarter;
    Engine::BindableEvent<> gameRunning;
    // Raised when play begins with KrivDifficulty set.
    Engine::BindableEvent<> krivDiffSettings;
    Engine::Ref<HalvekGameplayManager> gameplayManager;
    bool KrivDifficulty = false;

    void OnCreate() override;
    void InitializeLevelElements() override;
    void BeginGame() override;
    void DoOnApplicationDestroy() override;

    // Scene-bound to the play-area boundary: pauses the game clocks on leaving and lifts only its own
    // pause on return; the pause menu is neither opened nor closed.
    void OutOfAreaPause(bool currentlyOut);
    // Eases the "Game" and "UI" clocks to 0 or back to 1; the framework's IsPaused stays as it is.
    void PauseGame(bool pause);
    // The base's GamePaused: on a pause the player stops each arm that fires with its shield down.
    void OnGamePaused(bool pauseStatus);

    bool CanUnpauseFromOutOfArea() const { return canUnpauseFromOutOfArea; }

    // Extension points nothing depends on.
    void HooksWristGunFiring(bool) {}
    void HooksWhiteNoiseGunFiring(bool) {}
    void HooksShieldHit(bool) {}
    void HooksHitByEnemy() {}
    void HooksGunShieldTransform(bool) {}
    void HooksBossExplosion() {}

private:
    bool canUnpauseFromOutOfArea = false;
    Engine::Subscription gamePaused;
};

}  // namespace Halvek
