#pragma once
// The one application component of the game, on the root object of the first scene
// ("ApplicationManager"), which stays loaded for the whole run. It publishes itself as the global
// application object (GameManager::ApplicationManager), owns one instance of every manager for the
// whole run, starts them in a fixed order and turns the engine's hooks into seven events. The order of
// subscription inside the managers' OnAwake is the order in which each event calls them.
//
// Managers configured in the first scene are handed over by the scene content with SetManager before
// the scene's OnCreate runs; the achievement, preferences and download managers are created here.
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/WorldLocal.h"
#include "framework/app/BaseManager.h"

namespace QuorvexVR::Application {

namespace Input {
class InputManager;
namespace ReticleSystem {
class ReticleInputModule;
class PointerReticle;
}  // namespace ReticleSystem
}  // namespace Input
namespace Branding {
class BrandingManager;
}
namespace Game {
class GameDataLoader;
template <class T>
class ActiveLevel;
namespace Scoring {
class ScoringManager;
}
namespace Audio {
class AudioManager;
}
}  // namespace Game
namespace Localization {
class LocalizationManager;
}
namespace UI {
class UIManager;
}
namespace Time {
class TimeManager;
}
namespace Achievements {
class AchievementManager;
}
namespace Preferences {
class PreferencesManager;
}
namespace Download {
class DownloadManager;
}

class ApplicationManager final : public Engine::Component {
public:
    ApplicationManager();
    // The one application object of a run, owner of the managers: never instantiated.
    ApplicationManager(const ApplicationManager&) = delete;
    ~ApplicationManager() override;

    // Settings of the first scene.
    int defaultGameDataIndex = 0;
    int defaultLevelDataIndex = 0;
    Input::ReticleSystem::PointerReticle* defaultLeftPointerReticle = nullptr;
    Input::ReticleSystem::PointerReticle* defaultRightPointerReticle = nullptr;

    // Hands a configured manager to the application object, which owns it from then on. M is one of
    // InputManager, BrandingManager, GameDataLoader, LocalizationManager, UIManager, TimeManager,
    // ScoringManager, AudioManager. Call before the first scene's OnCreate.
    template <class M>
    M* SetManager(std::unique_ptr<M> manager) {
        M* raw = manager.get();
        BaseManager* base = raw;
        Slot<M>() = {raw, base};
        owned.push_back(std::unique_ptr<BaseManager>(std::move(manager)));
        return raw;
    }

    // Lifecycle events. Each calls its subscribers in the order they subscribed.
    Engine::Event<> OnStart;
    Engine::Event<> OnUpdate;
    Engine::Event<> OnFixedUpdate;
    Engine::Event<> DoOnDestroy;
    Engine::Event<> DoOnApplicationQuit;
    Engine::Event<bool> ApplicationPause;
    Engine::Event<bool> OnFocus;

    // Managers.
    Input::InputManager* InputManager() const { return inputManager.typed; }
    Branding::BrandingManager* BrandingManager() const { return brandingManager.typed; }
    Game::GameDataLoader* GameDataLoader() const { return gameDataLoader.typed; }
    Localization::LocalizationManager* LocalizationManager() const { return localizationManager.typed; }
    UI::UIManager* UIManager() const { return uiManager.typed; }
    Time::TimeManager* TimeManager() const { return timeManager.typed; }
    Game::Scoring::ScoringManager* ScoringManager() const { return scoringManager.typed; }
    Game::Audio::AudioManager* AudioManager() const { return audioManager.typed; }
    Achievements::AchievementManager* AchievementManager() const { return achievementManager; }
    Preferences::PreferencesManager* PreferencesManager() const { return preferencesManager; }
    Download::DownloadManager* DownloadManager() const { return downloadManager; }
    Input::ReticleSystem::ReticleInputModule* ReticleInputModule() const { return reticleInputModule; }
    Input::ReticleSystem::PointerReticle* DefaultLeftPointerReticle() const { return defaultLeftPointerReticle; }
    Input::ReticleSystem::PointerReticle* DefaultRightPointerReticle() const { return defaultRightPointerReticle; }
    Game::ActiveLevel<void>* ActiveLevel() const { return activeLevel; }

    // Requests a level through the catalogue (validated there).
    void LoadGame(int gameDataIndex, int levelDataIndex);
    // The game and level of the active-level record again.
    void RetryLevel();
    // The configured default game and level; the callback of the initial loading scene.
    void LoadDefaultScene();

    // The active-level record as T; std::bad_cast when it is another type.
    template <class T>
    T& GetActiveLevel() const {
        T* typed = dynamic_cast<T*>(ActiveLevelComponent());
        if (!typed) throw std::bad_cast();
        return *typed;
    }

    // Set once by the teleport area on the first teleport of the run; never cleared.
    static inline const Engine::WorldLocal<bool> TeleportedOnce{false};

    // First in every phase, so the frame clock is captured before anything reads it.
    int ExecutionOrder() const override { return -1000; }

    void OnCreate() override;
    void OnBegin() override;
    void Tick() override;
    void PhysicsTick() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool hasFocus) override;
    void OnTeardown() override;
    void OnAppQuit() override;

private:
    template <class M>
    struct ManagerSlot {
        M* typed = nullptr;
        BaseManager* base = nullptr;
    };

    template <class M>
    ManagerSlot<M>& Slot() {
        if constexpr (std::is_same_v<M, Input::InputManager>) return inputManager;
        else if constexpr (std::is_same_v<M, Branding::BrandingManager>) return brandingManager;
        else if constexpr (std::is_same_v<M, Game::GameDataLoader>) return gameDataLoader;
        else if constexpr (std::is_same_v<M, Localization::LocalizationManager>) return localizationManager;
        else if constexpr (std::is_same_v<M, UI::UIManager>) return uiManager;
        else if constexpr (std::is_same_v<M, Time::TimeManager>) return timeManager;
        else if constexpr (std::is_same_v<M, Game::Scoring::ScoringManager>) return scoringManager;
        else if constexpr (std::is_same_v<M, Game::Audio::AudioManager>) return audioManager;
        else static_assert(sizeof(M) == 0, "not a manager configured in the first scene");
    }

    Engine::Component* ActiveLevelComponent() const;
    static void Awake(BaseManager* manager, ApplicationManager& application);

    ManagerSlot<Input::InputManager> inputManager;
    ManagerSlot<Branding::BrandingManager> brandingManager;
    ManagerSlot<Game::GameDataLoader> gameDataLoader;
    ManagerSlot<Localization::LocalizationManager> localizationManager;
    ManagerSlot<UI::UIManager> uiManager;
    ManagerSlot<Time::TimeManager> timeManager;
    ManagerSlot<Game::Scoring::ScoringManager> scoringManager;
    ManagerSlot<Game::Audio::AudioManager> audioManager;

    Achievements::AchievementManager* achievementManager = nullptr;
    Preferences::PreferencesManager* preferencesManager = nullptr;
    Download::DownloadManager* downloadManager = nullptr;
    Input::ReticleSystem::ReticleInputModule* reticleInputModule = nullptr;
    Game::ActiveLevel<void>* activeLevel = nullptr;

    // Every manager, in the order it was handed over or created; freed in reverse.
    std::vector<std::unique_ptr<BaseManager>> owned;
    bool destroyed = false;
};

}  // namespace QuorvexVR::Application
