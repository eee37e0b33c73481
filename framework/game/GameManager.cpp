/*
 * Carries a level from its set-up to its scoring scene. DoOnSceneLoaded hooks the loading menu's
 * two closing events: the first switches the audio listener, starts the countdown and shows the
 * reticles, the second hooks the application events and calls BeginGame. GameQuit then ends the
 * level, waiting on application updates while scoring is busy. Teardown releases the hooks,
 * because the subscriptions are bound to this object.
 */
#include "framework/game/GameManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/audio/AudioListener.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/AudioManager.h"

#include "framework/save/ScoringManager.h"
#include "framework/ui/LoadingStatus.h"
#include "framework/ui/Pausing/PauseMenu.h"
#include "framework/ui/UIManager.h"

namespace QuorvexVR::Application::Game {

Application::ApplicationManager* GameManager::ApplicationManager() {
    Engine::World* world = Engine::World::Current();
    return world ? applicationManager.In(*world).Get() : nullptr;
}

void GameManager::SetApplicationManager(Engine::World& world, Application::ApplicationManager* value) {
    applicationManager.In(world).Reset(value);
}

namespace {

UI::Pausing::PauseMenu* CurrentPauseMenu() {
    auto* application = GameManager::ApplicationManager();
    if (!application || !application->UIManager()) return nullptr;
    return application->UIManager()->PauseMenu();
}

UI::Loading::LoadingStatus* CurrentLoadingStatus() {
    auto* application = GameManager::ApplicationManager();
    if (!application || !application->UIManager()) return nullptr;
    return application->UIManager()->LoadingStatus();
}

}  // namespace

GameManager::GameManager() = default;

GameManager::~GameManager() = default;

// The flag changes before GamePaused is raised, so listeners read the new state from IsPaused; the
// reticles follow after them. Setting the same value again raises nothing.
void GameManager::SetIsPaused(bool value) {
    if (isPaused == value) return;
    isPaused = value;
    GamePaused.Raise(value);
    SetGameReticlesActive(!value);
}

bool GameManager::GameReticlesActive() const { return InitializeGameReticles() && GameReticles.IsActive(); }

// Reticles and the listed scene objects switch together. Pausing passes false, which deactivates
// both but keeps the reticles initialized, so resuming turns them on without building them again.
// When the reticles already have the requested state, the objects are left untouched too.
void GameManager::SetGameReticlesActive(bool value) {
    if (GameReticlesActive() == value) return;
    SetToggleObjectsToDeActivate(value);
    if (!InitializeGameReticles()) {
        if (!value) return;
        SetInitializeGameReticles(true);
    }
    GameReticles.SetActive(value, nullptr);
}

void GameManager::SetInitializeGameReticles(bool value) {
    if (GameReticles.Initialized() == value) return;
    if (value) {
        GameReticles.Initialize(ApplicationManager(), reticleTemplate.Get(), rightPointerReticle.Get(), leftPointerReticle.Get());
    } else {
        GameReticles.UnInitialize();
    }
}

void GameManager::SetToggleObjectsToDeActivate(bool value) {
    // Entries may be null or already destroyed, so both are tested before use.
    for (Engine::GameObject* object : objectsToDeActivateOnPause)
        if (object && object->GetLifetime().IsAlive()) object->SetActive(value);
}

void GameManager::GameQuit() {
    // Nothing resets calledGameQuit, so later calls on this manager have no effect.
    if (calledGameQuit) return;
    calledGameQuit = true;
    Engine::Log::InfoFormat("Level quit: {0}", GetGameObject().GetScene().Name());
    QuitWhenScoringIsIdle();
}

// The scoring manager refuses a new scoring scene while the previous one is still loaded or
// unloading (a quick Retry can end a level before the last "EndGame" has gone). The request is kept
// and made once the scoring manager is idle, so the level always reaches its scoring scene.
void GameManager::QuitWhenScoringIsIdle() {
    auto* application = ApplicationManager();
    auto* scoring = application ? application->ScoringManager() : nullptr;
    if (!scoring) return;
    if (scoring->IsPerformingSceneProcess() || scoring->IsShowingMenu()) {
        // The update event calls this same method, so the check keeps the wait to one subscription
        // and one log line.
        if (!quitQueued.IsActive()) {
            Engine::Log::Info("GameQuit waits for the previous scoring scene to close.");
            quitQueued = application->OnUpdate.Subscribe(Engine::Delegate<>::Bind<&GameManager::QuitWhenScoringIsIdle>(this));
        }
        return;
    }
    // Ends the wait before the menu is shown; otherwise the next update would come back here and
    // ask again.
    quitQueued.Reset();
    scoring->ShowScoringMenu(scoringSceneName);
}

void GameManager::DoOnApplicationDestroy() { OnTeardown(); }

void GameManager::OnCreate() {
    // Outside the editor a missing listener is not searched for and stays null, which later makes
    // SetActiveAudioListener disable the previous one and enable none.
    if (Engine::Application::IsEditor() && !audioListener) {
        Engine::Log::ErrorFormat("The GameManager {0} did not have their audioListener set.", TypeName());
        audioListener.Reset(GetWorld().FindObjectOfType<Engine::AudioListener>(true));
    }
    if (auto* listener = audioListener.Get()) listener->SetEnabled(false);
}

void GameManager::DoOnSceneLoaded(const std::string& sceneName) {
    scoringSceneName = sceneName;
    if (auto* status = CurrentLoadingStatus(); status && !hookedToLoadingStatus) {
        willBeginTurningOff = status->WillBeginTurningOff.Subscribe(
            Engine::Delegate<>::Bind<&GameManager::DoWhenLoadingLevelWillBeginTurningOff>(this));
        finishedTurningOff = status->FinishedTurningOff.Subscribe(
            Engine::Delegate<>::Bind<&GameManager::DoWhenLoadingLevelHasFinishedTurningOff>(this));
        hookedToLoadingStatus = true;
    }
    InitializePauseMenu();
    InitializeLevelElements();
}

void GameManager::ClearDoOnSceneLoaded() {
    scoringSceneName.clear();
    willBeginTurningOff.Reset();
    finishedTurningOff.Reset();
    hookedToLoadingStatus = false;
}

// The pause menu gets pointers into this manager's own settings, or null for all three when the
// level does not allow pausing. ApplyCurrentModeSettings comes last, so it does not work on a
// mixture of old and new settings.
void GameManager::InitializePauseMenu() {
    auto* pause = CurrentPauseMenu();
    if (!pause) return;
    const bool allowed = pauseSettings.AllowPauseMenu;
    pause->SetButtonSettings(allowed ? &pauseSettings.buttonSettings : nullptr);
    pause->SetButtonHoverSettings(allowed ? &pauseSettings.buttonHoverSettings : nullptr);
    pause->SetMenuSettings(allowed ? &pauseSettings.menuSettings : nullptr);
    pause->ApplyCurrentModeSettings();
}

void GameManager::DoWhenLoadingLevelWillBeginTurningOff() {
    willBeginTurningOff.Reset();
    if (auto* application = ApplicationManager())
        if (auto* audio = application->AudioManager()) audio->SetActiveAudioListener(audioListener.Get());
    CountDownStarted();
    SetGameReticlesActive(true);
}

// The application hooks come before BeginGame, so HasBegun is already true there when an
// application exists. OnAppPause is not hooked up until the loading menu has closed.
void GameManager::DoWhenLoadingLevelHasFinishedTurningOff() {
    willBeginTurningOff.Reset();
    finishedTurningOff.Reset();
    hookedToLoadingStatus = false;
    if (auto* application = ApplicationManager()) {
        applicationPause = application->ApplicationPause.Subscribe(Engine::Delegate<bool>::Bind<&GameManager::OnAppPause>(this));
        doOnApplicationDestroy =
            application->DoOnDestroy.Subscribe(Engine::Delegate<>::Bind<&GameManager::DoOnApplicationDestroy>(this));
        hookedToApplication = true;
    }
    if (auto* pause = CurrentPauseMenu()) pause->SetShow(pauseSettings.AllowPauseMenu);
    Engine::Log::InfoFormat("Level begun: {0}", GetGameObject().GetScene().Name());
    BeginGame();
}

void GameManager::OnTeardown() {
    if (auto* pause = CurrentPauseMenu()) pause->SetShow(false);
    // Must come before un-initializing: uninitialized reticles already count as inactive, so this
    // call would return early and leave the listed objects switched on.
    SetGameReticlesActive(false);
    SetInitializeGameReticles(false);
    applicationPause.Reset();
    doOnApplicationDestroy.Reset();
    quitQueued.Reset();
    hookedToApplication = false;
    ClearDoOnSceneLoaded();
}

}  // namespace QuorvexVR::Application::Game
