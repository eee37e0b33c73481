/*
 * Keeps the current game manager in step with level loading. OnAwake stores the application and
 * subscribes to its start and destroy events; OnStart then subscribes to the loader, whose load
 * and unload events set or clear the manager. DoOnDestroy ends the loader subscriptions.
 */
#include "framework/game/ActiveLevel.h"

#include "framework/app/ApplicationManager.h"
#include "framework/app/ClockController.h"
#include "framework/app/TimeManager.h"
#include "framework/game/GameDataLoader.h"
#include "framework/game/GameManager.h"

namespace QuorvexVR::Application::Game {

ActiveLevel<void>::~ActiveLevel() = default;

void ActiveLevel<void>::SetCurrentGameManager(GameManager* value) {
    // Setting the same manager again is no change, so a pause in force is kept.
    if (currentGameManager.Get() == value) return;
    currentGameManager.Reset(value);
    auto* application = GameManager::ApplicationManager();
    if (!application || !application->TimeManager()) return;
    if (auto* controller = application->TimeManager()->Controller()) controller->SetGamePaused(false);
}

void ActiveLevel<void>::OnAwake(Application::ApplicationManager& application) {
    applicationManager = &application;
    onStart = application.OnStart.Subscribe(Engine::Delegate<>::Bind<&ActiveLevel<void>::OnStart>(this));
    doOnDestroy = application.DoOnDestroy.Subscribe(Engine::Delegate<>::Bind<&ActiveLevel<void>::DoOnDestroy>(this));
}

// Relies on OnAwake having stored the application; without it or its loader, no level events are
// followed.
void ActiveLevel<void>::OnStart() {
    if (!applicationManager || !applicationManager->GameDataLoader()) return;
    auto* loader = applicationManager->GameDataLoader();
    newGameLevelLoaded = loader->NewGameLevelLoaded.Subscribe(
        Engine::Delegate<GameData&>::Bind<&ActiveLevel<void>::OnNewGameLevelLoaded>(this));
    gameLevelWillUnLoaded = loader->GameLevelWillUnLoaded.Subscribe(
        Engine::Delegate<GameData&>::Bind<&ActiveLevel<void>::OnGameLevelWillUnLoaded>(this));
}

void ActiveLevel<void>::OnNewGameLevelLoaded(GameData& gameData) {
    LevelData* level = gameData.ActiveLevelData();
    // Game data with no active level clears the record instead of keeping the old manager.
    SetCurrentGameManager(level ? level->GetGameManager() : nullptr);
}

void ActiveLevel<void>::OnGameLevelWillUnLoaded(GameData& gameData) {
    LevelData* level = gameData.ActiveLevelData();
    // Clears only if the unloading level holds the current manager, so a late unload of an old
    // level cannot wipe out a newer one.
    if (level && level->GetGameManager() == CurrentGameManager()) SetCurrentGameManager(nullptr);
}

void ActiveLevel<void>::DoOnDestroy() {
    // Can be reached from both the application's event and OnTeardown; the pointer nulled below
    // makes the second call do nothing.
    if (!applicationManager) return;
    newGameLevelLoaded.Reset();
    gameLevelWillUnLoaded.Reset();
    applicationManager = nullptr;
}

void ActiveLevel<void>::OnTeardown() { DoOnDestroy(); }

}  // namespace QuorvexVR::Application::Game
