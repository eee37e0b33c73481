/*
 * Holds the state of one load or unload at a time, with the requested index kept apart from the
 * current one until the level has loaded.
 */
#pragma once
// One game of the catalogue: its levels in order, and which of them is loading or loaded.
#include <functional>
#include <vector>

#include "framework/game/LevelData.h"

namespace QuorvexVR::Application::Game {

class GameData {
public:
    // activeLevelData points into this vector and a running load captures its element, so it must
    // not be resized or reordered while a level is loading or loaded.
    std::vector<LevelData> levelDatas;

    int LevelDatasLength() const { return static_cast<int>(levelDatas.size()); }
    int CurrentLevelIndex() const { return currentLevelIndex; }
    void SetCurrentLevelIndex(int value) { currentLevelIndex = value; }
    LevelData* ActiveLevelData() const { return activeLevelData; }
    void SetActiveLevelData(LevelData* value) { activeLevelData = value; }
    int NextLevelIndex() const { return nextLevelIndex; }

    void LoadGame(ApplicationManager& applicationManager, std::function<void(GameData&)> gameLoadedAction,
                  int levelDataIndex);
    void UnloadGame(ApplicationManager& applicationManager, std::function<void(GameData&)> gameUnLoadedAction);

    void LevelDataLoaded(LevelData& levelData);
    void LevelDataUnLoaded(LevelData& levelData);
    void SendFinishedAction();

private:
    // The index requested from LoadGame until the level has loaded, otherwise -1.
    int nextLevelIndex = -1;
    int currentLevelIndex = -1;
    std::function<void(GameData&)> finishedAction;  // one-shot
    LevelData* activeLevelData = nullptr;
};

}  // namespace QuorvexVR::Application::Game
