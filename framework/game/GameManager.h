#pragma once
// Base of the hub manager and of every episode manager; exactly one per level scene. Ties a level into
// the application's life: told when its scene has been set up behind the loading menu, starts the game
// when that menu closes, owns the level's reticles and pause state, creates the level's score record
// on demand, ends the level once into its scoring scene, and unhooks itself when torn down.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "framework/input/ReticleSystem/PointerReticle.h"
#include "framework/input/ReticleSystem/ReticleCollection.h"
#include "framework/input/ReticleSystem/UIReticle.h"
#include "framework/save/Score.h"
#include "framework/ui/Pausing/Settings.h"

namespace QuorvexVR::Application {
class ApplicationManager;
}

namespace QuorvexVR::Application::Game {

class GameManager : public Engine::Component {
public:
    GameManager();
    ~GameManager() override;

    // The global application object (the current world's), set by it as the first step of its
    // start-up, never cleared; none once it is gone.
    static Application::ApplicationManager* ApplicationManager();
    static void SetApplicationManager(Engine::World& world, Application::ApplicationManager* value);

    // The level's reticles, made from the templates below while the game reticles are on.
    Input::ReticleSystem::ReticleCollection GameReticles;

    // Settings of the level scene.
    Engine::Handle<Input::ReticleSystem::UIReticle> reticleTemplate;
    Engine::Handle<Input::ReticleSystem::PointerReticle> leftPointerReticle;
    Engine::Handle<Input::ReticleSystem::PointerReticle> rightPointerReticle;
    UI::Pausing::Settings pauseSettings;
    std::vector<Engine::GameObject*> objectsToDeActivateOnPause;
    // The level's listener; disabled at creation, made the active one when the loading menu starts
    // closing.
    Engine::Handle<Engine::Component> audioListener;

    Engine::Event<bool> GamePaused;

    virtual bool IsPaused() const { return isPaused; }
    virtual void SetIsPaused(bool value);
    virtual bool GameReticlesActive() const;
    virtual void SetGameReticlesActive(bool value);
    virtual bool InitializeGameReticles() const { return GameReticles.Initialized(); }
    virtual void SetInitializeGameReticles(bool value);
    virtual void GameQuit();
    virtual void InitializeLevelElements() {}
    virtual void CountDownStarted() {}
    virtual void BeginGame() {}
    virtual void OnAppPause(bool) override {}
    virtual void DoOnApplicationDestroy();
    void OnCreate() override;
    void OnTeardown() override;

    const UI::Pausing::Settings& PauseSettings() const { return pauseSettings; }
    const std::string& ScoringSceneName() const { return scoringSceneName; }
    void SetScoringSceneName(std::string value) { scoringSceneName = std::move(value); }
    void SetToggleObjectsToDeActivate(bool value);
    bool CalledGameQuit() const { return calledGameQuit; }

    // The level's score record, created as a T on first use; std::bad_cast when the record is of
    // another type.
    template <class T>
    T& GetScore() {
        if (!score) score = std::make_shared<T>();
        T* typed = dynamic_cast<T*>(score.get());
        if (!typed) throw std::bad_cast();
        return *typed;
    }
    Scoring::Score* Score() const { return score.get(); }
    // The record shared, so the scoring manager can keep it after this level is gone.
    std::shared_ptr<Scoring::Score> SharedScore() const { return score; }

    // Called by the catalogue after the level scene's set-up, and before it unloads.
    void DoOnSceneLoaded(const std::string& scoringSceneName);
    void ClearDoOnSceneLoaded();
    void InitializePauseMenu();
    void DoWhenLoadingLevelWillBeginTurningOff();
    void DoWhenLoadingLevelHasFinishedTurningOff();

    // True from BeginGame's hook-up until teardown.
    bool HasBegun() const { return hookedToApplication; }

private:
    void QuitWhenScoringIsIdle();

    static inline const Engine::WorldLocal<Engine::Handle<Application::ApplicationManager>> applicationManager;

    std::shared_ptr<Scoring::Score> score;
    bool calledGameQuit = false;
    bool isPaused = false;
    std::string scoringSceneName;
    bool hookedToLoadingStatus = false;
    bool hookedToApplication = false;
    Engine::Subscription willBeginTurningOff, finishedTurningOff;
    Engine::Subscription applicationPause, doOnApplicationDestroy;
    // Held while a quit waits for the scoring manager to be idle.
    Engine::Subscription quitQueued;
};

}  // namespace QuorvexVR::Application::Game
