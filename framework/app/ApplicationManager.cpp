/*
 * Drives the managers' shared life cycle. OnCreate creates the three managers built here, adds
 * them to those handed over through SetManager, then wakes the active-level record and the
 * managers one by one; in OnAwake they subscribe to the application's events. After that the
 * engine hooks mostly just raise the matching event, with the clock captured before OnUpdate.
 * Teardown raises DoOnDestroy while the managers still exist; they are freed only in the
 * destructor.
 */
#include "framework/app/ApplicationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/app/AchievementManager.h"
#include "framework/app/DownloadManager.h"
#include "framework/app/TimeManager.h"
#include "framework/game/ActiveLevel.h"
#include "framework/game/GameDataLoader.h"
#include "framework/game/GameManager.h"
#include "framework/save/PreferencesManager.h"
#include "framework/scenes/SceneProcess.h"

#include "engine/input/InputSystem.h"
#include "framework/input/ReticleSystem/ReticleInputModule.h"

namespace QuorvexVR::Application {

ApplicationManager::ApplicationManager() = default;

// Pops from the back because a vector's own destructor does not promise reverse order, and later
// managers may still refer to earlier ones.
ApplicationManager::~ApplicationManager() {
    while (!owned.empty()) owned.pop_back();
}

void ApplicationManager::Awake(BaseManager* manager, ApplicationManager& application) {
    // A manager missing from the first scene is a content error; skip it rather than crash.
    if (manager) manager->OnAwake(application);
}

Engine::Component* ApplicationManager::ActiveLevelComponent() const { return activeLevel; }

void ApplicationManager::OnCreate() {
    // Published before anything wakes, so code run from an OnAwake can already find the
    // application object.
    Game::GameManager::SetApplicationManager(GetWorld(), this);

    reticleInputModule = GetComponentInChildren<Input::ReticleSystem::ReticleInputModule>(false);

    auto achievements = std::make_unique<Achievements::AchievementManager>();
    achievementManager = achievements.get();
    owned.push_back(std::move(achievements));
    auto preferences = std::make_unique<Preferences::PreferencesManager>();
    preferencesManager = preferences.get();
    owned.push_back(std::move(preferences));
    auto download = std::make_unique<Download::DownloadManager>();
    downloadManager = download.get();
    owned.push_back(std::move(download));

    // Woken ahead of the managers, so a handler it subscribes here runs before theirs.
    activeLevel = GetComponent<Game::ActiveLevel<void>>();
    if (activeLevel) {
        activeLevel->OnAwake(*this);
    } else {
        Engine::Log::Error("ApplicationManager has no ActiveLevel on its object.");
    }

    // The order of these calls fixes the order of handlers in each event, so moving a line changes
    // behaviour in every phase. The base pointers saved by SetManager spare this file the full
    // manager definitions.
    Awake(timeManager.base, *this);
    Awake(localizationManager.base, *this);
    Awake(achievementManager, *this);
    Awake(uiManager.base, *this);
    Awake(brandingManager.base, *this);
    Awake(inputManager.base, *this);
    Awake(preferencesManager, *this);
    Awake(downloadManager, *this);
    Awake(gameDataLoader.base, *this);
    Awake(scoringManager.base, *this);
    Awake(audioManager.base, *this);

    // Runs only after every manager present has been woken.
    if (gameDataLoader.typed) gameDataLoader.typed->ActivateShaders();
}

void ApplicationManager::OnBegin() { OnStart.Raise(); }

void ApplicationManager::Tick() {
    // Clears disposed scene processes and captures the frame's time before OnUpdate, so
    // subscribers read this frame's values rather than the last one's.
    Scenes::SceneProcess::ReleaseDisposed(GetWorld());
    if (timeManager.typed) timeManager.typed->CaptureTimeData();
    OnUpdate.Raise();
}

void ApplicationManager::PhysicsTick() { OnFixedUpdate.Raise(); }

void ApplicationManager::OnAppPause(bool paused) {
    // Recentres on resume only, and before subscribers hear of it.
    if (!paused) GetWorld().GetSubsystem<Engine::InputSystem>().Head().Recenter();
    ApplicationPause.Raise(paused);
}

void ApplicationManager::OnAppFocus(bool hasFocus) { OnFocus.Raise(hasFocus); }

void ApplicationManager::OnTeardown() {
    // A second teardown returns here, so subscribers get DoOnDestroy once.
    if (destroyed) return;
    destroyed = true;
    DoOnDestroy.Raise();
    // The clock's worker thread must not outlive the managers it writes into.
    if (timeManager.typed) timeManager.typed->StopTimer();
    Scenes::SceneProcess::ReleaseDisposed(GetWorld());
}

void ApplicationManager::OnAppQuit() { DoOnApplicationQuit.Raise(); }

void ApplicationManager::LoadGame(int gameDataIndex, int levelDataIndex) {
    if (gameDataLoader.typed) gameDataLoader.typed->LoadGame(gameDataIndex, levelDataIndex);
}

// Replays the recorded indices: a record of game 2, level 5 calls LoadGame(2, 5). Does nothing
// without a record.
void ApplicationManager::RetryLevel() {
    if (activeLevel) LoadGame(activeLevel->GameIndex(), activeLevel->LevelIndex);
}

void ApplicationManager::LoadDefaultScene() {
    if (gameDataLoader.typed) gameDataLoader.typed->LoadGame(defaultGameDataIndex, defaultLevelDataIndex);
}

}  // namespace QuorvexVR::Application
