/*
 * Passes a load or unload to one LevelData and, when that finishes, updates the level index and
 * pointer before running the single stored callback that both operations share.
 */
#include "framework/game/GameData.h"

namespace QuorvexVR::Application::Game {

void GameData::LoadGame(ApplicationManager& application, std::function<void(GameData&)> gameLoadedAction,
                        int levelDataIndex) {
    finishedAction = std::move(gameLoadedAction);
    nextLevelIndex = levelDataIndex;
    levelDatas[static_cast<std::size_t>(levelDataIndex)].LoadLevel(
        application, [this](LevelData& level) { LevelDataLoaded(level); });
}

void GameData::UnloadGame(ApplicationManager& application, std::function<void(GameData&)> gameUnLoadedAction) {
    finishedAction = std::move(gameUnLoadedAction);
    if (!activeLevelData) {
        SendFinishedAction();
        return;
    }
    activeLevelData->UnLoadLevel(application, [this](LevelData& level) { LevelDataUnLoaded(level); });
}

void GameData::LevelDataLoaded(LevelData& levelData) {
    activeLevelData = &levelData;
    currentLevelIndex = nextLevelIndex;
    nextLevelIndex = -1;
    SendFinishedAction();
}

void GameData::LevelDataUnLoaded(LevelData&) {
    currentLevelIndex = -1;
    activeLevelData = nullptr;
    SendFinishedAction();
}

void GameData::SendFinishedAction() {
    // Moved out before the call because the callback may start the next operation: on a reload of
    // the same game it ends in LoadGame, which stores a new finishedAction that clearing
    // afterwards would erase.
    auto action = std::move(finishedAction);
    finishedAction = nullptr;
    if (action) action(*this);
}

}  // namespace QuorvexVR::Application::Game
