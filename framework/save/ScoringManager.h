#pragma once
// The end of a level: keeps the level's score record, loads the level's scoring scene while the
// level is still loaded, unloads the level once the scoring menu covers it, writes the best-score
// tables, and carries out the menu's choice (Home, Next game, Retry). The next level comes up behind
// its own loading scene; the scoring scene is unloaded once that level has loaded. Also owns the save
// records. A manager configured on the application object.
//
// Idle → scoring scene loading → menu in → level unloading → scores saved, waiting for a choice →
// next level loading → scoring scene unloading → idle.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "framework/app/BaseManager.h"
#include "framework/save/GameSaveData.h"
#include "framework/save/Score.h"

namespace QuorvexVR::Application::Input::ReticleSystem {
class Reticle;
}
namespace QuorvexVR::Application::Scenes {
class SceneProcess;
}
namespace QuorvexVR::Application::UI::Scoring {
class ScoringMenu;
}
namespace QuorvexVR::Application::Game {
class GameData;
}

namespace QuorvexVR::Application::Game::Scoring {

class ScoringManager final : public BaseManager {
public:
    GameSaveData GameSaveDataTracker;
    Input::ReticleSystem::Reticle* reticleTemplate = nullptr;  // configured, read by nothing

    ~ScoringManager() override;

    void OnAwake(ApplicationManager& applicationManager) override;

    bool IsPerformingSceneProcess() const { return static_cast<bool>(sceneProcess); }
    bool IsShowingMenu() const { return static_cast<bool>(scoringMenu); }
    UI::Scoring::ScoringMenu* CurrentScoringMenu() const { return scoringMenu.Get(); }

    // Called once per level by GameManager::GameQuit with the level's scoring scene.
    void ShowScoringMenu(const std::string& scoringMenuName);

    // The ended level's record as T; none when there is none or it is another type. The score
    // screen asks every frame: the answer is kept until the record or the type asked for changes.
    template <class T>
    T* GetLastScore() const {
        if (lastScoreAs.type != &typeid(T)) lastScoreAs = {&typeid(T), dynamic_cast<T*>(lastScore.get())};
        return static_cast<T*>(lastScoreAs.typed);
    }
    Score* LastScore() const { return lastScore.get(); }

    // The menu's three choices.
    void ReturnHome();
    void NextGame();
    void Retry();

    // Whether the last NextGame found a level to go to.
    bool LastNextGameFound() const { return lastNextGameFound; }

private:
    void SaveLastLevelsScore();
    void TransitionSceneFinishedLoading(Engine::Scene* scene);
    void FinishedTransitionIn();
    void AllowScoreMenuToClose();
    void WillBeginTurningOff();
    void FinishedTurningOff() {}
    void NextSceneLoaded(GameData& gameData);
    void Close();
    void TransitionSceneFinishedUnLoading(Engine::Scene* scene);
    void DisposeSceneProcess();
    void SubscribeNextSceneLoaded();
    void GoHomeWithoutMenu();

    std::shared_ptr<Scenes::SceneProcess> sceneProcess;
    // The game manager keeps its record until its scene is freed; the copy kept here outlives it.
    std::shared_ptr<Score> lastScore;
    // What GetLastScore last found in it, and as what; cleared whenever the record changes.
    struct TypedScore {
        const std::type_info* type = nullptr;
        void* typed = nullptr;
    };
    mutable TypedScore lastScoreAs;
    Engine::Handle<UI::Scoring::ScoringMenu> scoringMenu;
    Engine::Subscription nextSceneLoaded;
    bool lastNextGameFound = false;
    // The scoring scene had no menu: once it has gone, the scores are saved and the hub is loaded.
    bool menuMissing = false;
};

}  // namespace QuorvexVR::Application::Game::Scoring
