/*
 * Runs the end of a level as a chain of callbacks, where the completion of one scene process or
 * menu transition starts the next step. sceneProcess holds the load of the scoring scene, then its
 * unload, so it also serves as the busy flag for the whole sequence. The menu's choices don't
 * close anything themselves: they subscribe to the loader's level event and request a level, and
 * NextSceneLoaded then calls Close. A scoring scene without a menu takes a shorter path through
 * the menuMissing flag.
 */
#include "framework/save/ScoringManager.h"

#include "engine/core/Log.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/SceneExtensions.h"
#include "framework/game/GameData.h"
#include "framework/game/GameDataLoader.h"
#include "framework/game/GameManager.h"
#include "framework/game/LevelData.h"
#include "framework/scenes/SceneLoadingProcess.h"
#include "framework/scenes/SceneUnloadingProcess.h"
#include "framework/ui/ScoringMenu.h"

namespace QuorvexVR::Application::Game::Scoring {

ScoringManager::~ScoringManager() = default;

void ScoringManager::OnAwake(ApplicationManager& application) {
    BaseManager::OnAwake(application);
    GameSaveDataTracker.LoadSaveData(&application);
}

void ScoringManager::ShowScoringMenu(const std::string& scoringMenuName) {
    if (!applicationManager) return;
    // The load process stays in sceneProcess after it has finished, so this refuses a second call
    // until the scoring scene has been unloaded.
    if (IsPerformingSceneProcess() || IsShowingMenu()) {
        Engine::Log::ErrorFormat("The scoring scene is already {0}", IsPerformingSceneProcess() ? "loading." : "loaded.");
        return;
    }
    SaveLastLevelsScore();
    menuMissing = false;
    sceneProcess = std::make_shared<Scenes::SceneLoadingProcess>(
        nullptr, *applicationManager, scoringMenuName, false, nullptr,
        [this](Engine::Scene* scene) { TransitionSceneFinishedLoading(scene); }, Scenes::LoadingType::TransitionEnd);
}

// Walks from the loader to the active level's game manager; a null at any link leaves no last
// score. The typed cache is cleared with the record because it holds a raw pointer into it, which
// would dangle if the same type were asked for again.
void ScoringManager::SaveLastLevelsScore() {
    lastScore.reset();
    lastScoreAs = {};
    GameDataLoader* loader = applicationManager->GameDataLoader();
    GameData* game = loader ? loader->CurrentGameData() : nullptr;
    LevelData* level = game ? game->ActiveLevelData() : nullptr;
    GameManager* manager = level ? level->GetGameManager() : nullptr;
    if (manager) lastScore = manager->SharedScore();
}

void ScoringManager::TransitionSceneFinishedLoading(Engine::Scene* scene) {
    UI::Scoring::ScoringMenu* menu =
        scene ? SceneExtensions::GetRootComponentInChildren<UI::Scoring::ScoringMenu>(*scene) : nullptr;
    if (menu) {
        scoringMenu.Reset(menu);
        menu->TransitionIn([this] { FinishedTransitionIn(); });
        return;
    }
    // Without a menu the level would stay loaded for ever: the scoring scene goes, the scores are
    // kept, and the player is taken home.
    const std::string name = sceneProcess ? sceneProcess->GetSceneName() : std::string();
    Engine::Log::ErrorFormat("The scoring scene {0} has no ScoringMenu; the scores are saved and the hub is loaded.", name);
    // Set before Close, since the end of the unload tests it to decide whether to go home. A null
    // scene leaves nothing to unload, so that branch goes home at once.
    menuMissing = true;
    if (scene) {
        Close();
    } else {
        DisposeSceneProcess();
        GoHomeWithoutMenu();
    }
}

// The flag is cleared first so that the next ordinary unload does not load the hub again. There is
// no subscription here, unlike in ReturnHome, because no scoring scene is left to close.
void ScoringManager::GoHomeWithoutMenu() {
    menuMissing = false;
    GameSaveDataTracker.SaveScores();
    applicationManager->LoadGame(0, 0);
}

// The level is unloaded only now that the menu is in; without a loader the sequence moves straight
// on so the menu can still be closed.
void ScoringManager::FinishedTransitionIn() {
    GameDataLoader* loader = applicationManager->GameDataLoader();
    if (!loader) {
        AllowScoreMenuToClose();
        return;
    }
    loader->UnloadGame([this] { AllowScoreMenuToClose(); });
}

void ScoringManager::AllowScoreMenuToClose() {
    GameSaveDataTracker.SaveScores();
    if (auto* menu = scoringMenu.Get())
        menu->AllowTransitionOut([this] { WillBeginTurningOff(); }, [this] { FinishedTurningOff(); });
}

// From here IsShowingMenu is false, but sceneProcess still blocks a new menu until the scoring
// scene is gone.
void ScoringManager::WillBeginTurningOff() { scoringMenu.Reset(); }

// Called before the level is requested, so its loaded event cannot be missed. The IsActive test
// keeps one subscription when a choice is made twice.
void ScoringManager::SubscribeNextSceneLoaded() {
    GameDataLoader* loader = applicationManager ? applicationManager->GameDataLoader() : nullptr;
    if (!loader || nextSceneLoaded.IsActive()) return;
    nextSceneLoaded = loader->NewGameLevelLoaded.Subscribe(Engine::Delegate<GameData&>::Bind<&ScoringManager::NextSceneLoaded>(this));
}

void ScoringManager::ReturnHome() {
    if (!applicationManager) return;
    SubscribeNextSceneLoaded();
    applicationManager->LoadGame(0, 0);
}

void ScoringManager::NextGame() {
    lastNextGameFound = false;
    GameDataLoader* loader = applicationManager ? applicationManager->GameDataLoader() : nullptr;
    if (!loader) return;
    int game = -1;
    int level = -1;
    // With no next level nothing is subscribed or loaded and the menu's scene stays;
    // lastNextGameFound is still false.
    if (!loader->GetNextGame(game, level)) return;
    lastNextGameFound = true;
    SubscribeNextSceneLoaded();
    applicationManager->LoadGame(game, level);
}

void ScoringManager::Retry() {
    if (!applicationManager) return;
    SubscribeNextSceneLoaded();
    applicationManager->RetryLevel();
}

void ScoringManager::NextSceneLoaded(GameData&) {
    // One-shot: later level loads must not call Close.
    nextSceneLoaded.Reset();
    Close();
}

void ScoringManager::Close() {
    if (!sceneProcess) return;
    // Copied out first, because disposing may destroy the process that owns the name the unload
    // needs.
    const std::string name = sceneProcess->GetSceneName();
    DisposeSceneProcess();
    sceneProcess = std::make_shared<Scenes::SceneUnloadingProcess>(
        *applicationManager, name, nullptr, [this](Engine::Scene* scene) { TransitionSceneFinishedUnLoading(scene); });
}

void ScoringManager::TransitionSceneFinishedUnLoading(Engine::Scene*) {
    DisposeSceneProcess();
    if (menuMissing) GoHomeWithoutMenu();
}

void ScoringManager::DisposeSceneProcess() {
    if (!sceneProcess) return;
    // The member is emptied before Dispose runs, so a nested call finds nothing to dispose; the
    // local keeps the process alive until Dispose returns.
    auto process = std::move(sceneProcess);
    sceneProcess = nullptr;
    process->Dispose();
}

}  // namespace QuorvexVR::Application::Game::Scoring
