#pragma once
// The game and level catalogue. Every request to play something ends in LoadGame: the request is
// validated, recorded in the active-level record, the level's loading scene is brought up, and once
// that menu is showing the current level is unloaded and the requested one loaded behind it with
// time-sliced set-up. At most one level is loaded at a time.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "framework/app/BaseManager.h"
#include "framework/game/GameData.h"

namespace QuorvexVR::Application::Game {

class GameDataLoader final : public BaseManager {
public:
    std::vector<GameData> gameDatas;
    bool preWarmAllLevels = false;
    bool preWarmAllShaders = false;

    // Raised just before the current level starts unloading.
    Engine::Event<GameData&> GameLevelWillUnLoaded;
    // Raised when a requested level has loaded and its loading menu may close.
    Engine::Event<GameData&> NewGameLevelLoaded;

    void LoadGame(int gameDataIndexToLoad, int levelDataIndexToLoad);
    // Unloads the current level, then calls the action (at once when no level is loaded).
    void UnloadGame(std::function<void()> unloadedFinishedAction);
    // The level after the active one; false (and both -1 on a bad record) when there is none.
    bool GetNextGame(int& nextGameDataIndex, int& nextLevelDataIndex);
    void ActivateShaders();

    GameData* CurrentGameData() const { return currentGameData; }
    void SetCurrentGameData(GameData* value) { currentGameData = value; }

    // A level is being replaced behind the loading menu (from the unload of the old level until the
    // new one has loaded).
    bool IsSwitchingLevel() const { return switchingLevel; }

private:
    bool IsGameDataOrLevelIndexValid(int gameDataIndex, int levelDataIndex) const;
    bool DoesRequestedLevelHaveValidLoadingScene(int gameDataIndex, int levelDataIndex) const;
    void UnLoadThenLoadGame();
    void LoadGame();
    void GameLevelLoaded(GameData& gameData);
    void GameLevelUnLoaded(GameData& gameData);
    void PreWarmLevels();
    void StartGame() {}

    std::function<void()> unloadedFinished;
    GameData* currentGameData = nullptr;
    bool switchingLevel = false;
};

}  // namespace QuorvexVR::Application::Game
