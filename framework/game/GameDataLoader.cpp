/*
 * Takes a request for a game and level from validation to a loaded level. The public LoadGame
 * checks the indices and writes them to the active-level record; the private LoadGame reads them
 * back from there after the old level has gone. The steps hand over by callback, from the loading
 * menu through UnLoadThenLoadGame and UnloadGame to GameLevelLoaded, which clears switchingLevel.
 * GetNextGame starts from the same record.
 */
#include "framework/game/GameDataLoader.h"

#include "engine/core/Log.h"
#include "engine/render/ShaderVariantCollection.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/ActiveLevel.h"
#include "framework/scenes/LoadingType.h"

#include "framework/ui/LoadingStatus.h"
#include "framework/ui/UIManager.h"

namespace QuorvexVR::Application::Game {

namespace {

UI::Loading::LoadingStatus* StatusOf(ApplicationManager* application) {
    if (!application || !application->UIManager()) return nullptr;
    return application->UIManager()->LoadingStatus();
}

}  // namespace

// The game index is tested first because the level test indexes gameDatas with it. A game with
// three levels accepts level indices 0 to 2; a bad level index is refused without a log entry.
bool GameDataLoader::IsGameDataOrLevelIndexValid(int gameDataIndex, int levelDataIndex) const {
    const int count = static_cast<int>(gameDatas.size());
    if (count == 0 || gameDataIndex < 0 || gameDataIndex >= count) {
        Engine::Log::ErrorFormat("Cannot load game index={0} of {1}", gameDataIndex, count);
        return false;
    }
    return levelDataIndex >= 0 && levelDataIndex < gameDatas[static_cast<std::size_t>(gameDataIndex)].LevelDatasLength();
}

// Indexes without checks, so IsGameDataOrLevelIndexValid must have passed first. A level with no
// loading scene of its own is accepted when a loading menu is already showing to cover the switch.
bool GameDataLoader::DoesRequestedLevelHaveValidLoadingScene(int gameDataIndex, int levelDataIndex) const {
    const LevelData& level =
        gameDatas[static_cast<std::size_t>(gameDataIndex)].levelDatas[static_cast<std::size_t>(levelDataIndex)];
    if (!level.loadingSceneName.empty()) return true;
    if (auto* status = StatusOf(applicationManager); status && status->IsShowingMenu()) return true;
    Engine::Log::ErrorFormat(
        "Cannot load game index={0} level {1} for the loadingSceneName was empty and a loading scene was not already shown.",
        gameDataIndex, levelDataIndex);
    return false;
}

void GameDataLoader::LoadGame(int gameDataIndexToLoad, int levelDataIndexToLoad) {
    if (!applicationManager) return;
    if (!IsGameDataOrLevelIndexValid(gameDataIndexToLoad, levelDataIndexToLoad)) return;
    if (!DoesRequestedLevelHaveValidLoadingScene(gameDataIndexToLoad, levelDataIndexToLoad)) return;

    // The request is recorded only once it is accepted: a refused request must not change what the
    // pending switch, Retry and the hub test read.
    auto record = [&] {
        if (auto* activeLevel = applicationManager->ActiveLevel()) {
            activeLevel->SetGameIndex(gameDataIndexToLoad);
            activeLevel->LevelIndex = levelDataIndexToLoad;
        }
    };

    auto* status = StatusOf(applicationManager);
    if (status && status->IsLoadingOrShowing()) {
        if (!status->IsShowingMenu()) {
            Engine::Log::Error("Cannot load game for the loading menu was not showing.");
            return;
        }
        // Behind a showing menu the switch starts at once, but only one switch may run: a second one
        // would replace the level's scene process and share the set-up's scratch lists.
        if (switchingLevel) {
            Engine::Log::ErrorFormat("Cannot load game index={0} level {1} while another level is being loaded.",
                                     gameDataIndexToLoad, levelDataIndexToLoad);
            return;
        }
        // Must precede the switch, which can reach the private LoadGame before returning and takes
        // its target from this record.
        record();
        UnLoadThenLoadGame();
        return;
    }
    record();
    if (status) {
        const LevelData& level = gameDatas[static_cast<std::size_t>(gameDataIndexToLoad)]
                                     .levelDatas[static_cast<std::size_t>(levelDataIndexToLoad)];
        Engine::Log::InfoFormat("Loading game {0} level {1} behind \"{2}\".", gameDataIndexToLoad, levelDataIndexToLoad,
                                level.loadingSceneName);
        // The old level stays loaded until the menu calls back; switchingLevel turns true at that
        // point, not at the request.
        status->ShowLoadingMenu(level.loadingSceneName, [this] { UnLoadThenLoadGame(); }, Scenes::LoadingType::GameLevel);
        return;
    }
    // Without a UI manager there is no loading menu to wait for.
    UnLoadThenLoadGame();
}

void GameDataLoader::UnLoadThenLoadGame() {
    // Set before either branch, so that a load finishing during the call does not have its cleared
    // flag overwritten with true.
    switchingLevel = true;
    if (currentGameData) UnloadGame([this] { LoadGame(); });
    else LoadGame();
}

void GameDataLoader::UnloadGame(std::function<void()> unloadedFinishedAction) {
    unloadedFinished = std::move(unloadedFinishedAction);
    if (!currentGameData || !applicationManager) {
        if (unloadedFinished) unloadedFinished();
        return;
    }
    GameLevelWillUnLoaded.Raise(*currentGameData);
    currentGameData->UnloadGame(*applicationManager, [this](GameData& game) { GameLevelUnLoaded(game); });
}

void GameDataLoader::GameLevelUnLoaded(GameData&) {
    // Cleared before the action, which may load the next level and have GameLevelLoaded set the
    // pointer again.
    currentGameData = nullptr;
    if (unloadedFinished) unloadedFinished();
}

// The public LoadGame range-checks the indices before recording them, and they are not checked
// again here.
void GameDataLoader::LoadGame() {
    auto* activeLevel = applicationManager ? applicationManager->ActiveLevel() : nullptr;
    if (!activeLevel) return;
    GameData& game = gameDatas[static_cast<std::size_t>(activeLevel->GameIndex())];
    game.LoadGame(*applicationManager, [this](GameData& loaded) { GameLevelLoaded(loaded); }, activeLevel->LevelIndex);
}

void GameDataLoader::GameLevelLoaded(GameData& gameData) {
    currentGameData = &gameData;
    // Cleared before the menu may close and listeners run, so a request they make is not refused
    // as a second switch.
    switchingLevel = false;
    if (auto* status = StatusOf(applicationManager)) status->AllowLoadingMenuToClose([this] { StartGame(); });
    NewGameLevelLoaded.Raise(*currentGameData);
}

// Steps to the next level, then to level 0 of the next game, and after the last game wraps to game
// 1, not 0. With three games, the last level of game 2 leads to game 1, level 0. With a single
// game the wrap has no target: the result is false, though the outputs then hold 1 and 0.
bool GameDataLoader::GetNextGame(int& nextGameDataIndex, int& nextLevelDataIndex) {
    auto* activeLevel = applicationManager ? applicationManager->ActiveLevel() : nullptr;
    const int game = activeLevel ? activeLevel->GameIndex() : -1;
    const int level = activeLevel ? activeLevel->LevelIndex : -1;
    const int count = static_cast<int>(gameDatas.size());
    if (game < 0 || level < 0 || game >= count) {
        nextGameDataIndex = nextLevelDataIndex = -1;
        Engine::Log::ErrorFormat("GameDataIndex {0}, LevelDataIndex {1} failed to find next level.", game, level);
        return false;
    }
    nextGameDataIndex = game;
    nextLevelDataIndex = level + 1;
    if (nextLevelDataIndex < gameDatas[static_cast<std::size_t>(game)].LevelDatasLength()) return true;
    nextLevelDataIndex = 0;
    nextGameDataIndex = game + 1;
    if (nextGameDataIndex < count) return true;
    nextGameDataIndex = 1;
    if (count <= 1) {
        Engine::Log::Error("There is no available games to play.");
        return false;
    }
    return true;
}

void GameDataLoader::ActivateShaders() {
    // preWarmAllLevels wins when both flags are set.
    if (preWarmAllLevels) {
        Engine::Log::Info("PRE-WARMING SHADER VARIANTS");
        PreWarmLevels();
    } else if (preWarmAllShaders) {
        Engine::ShaderVariantCollection::WarmAllShaders();
    }
}

// Covers the active level of each game; a game without one is skipped.
void GameDataLoader::PreWarmLevels() {
    for (GameData& game : gameDatas)
        if (LevelData* level = game.ActiveLevelData()) level->PreWarmShaderPack();
}

}  // namespace QuorvexVR::Application::Game
