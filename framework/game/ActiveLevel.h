#pragma once
// The active-level record: a component on the application object holding the current game index,
// level index and the current level's game manager. ActiveLevel<> is the base the framework uses;
// ActiveLevel<T> names the games by the enumeration T (the game's own record derives
// ActiveLevel<VelmoraGame>).
#include <type_traits>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"

namespace QuorvexVR::Application {
class ApplicationManager;
}

namespace QuorvexVR::Application::Game {

class GameData;
class GameManager;

template <class T = void>
class ActiveLevel;

template <>
class ActiveLevel<void> : public Engine::Component {
public:
    ActiveLevel() = default;
    ~ActiveLevel() override;

    virtual int GameIndex() const = 0;
    virtual void SetGameIndex(int value) = 0;
    // The enumeration type that names the games.
    virtual std::type_index EnumType() const = 0;

    int LevelIndex = 0;

    // Follows the catalogue: set when a level has loaded, cleared when the level holding it is about
    // to unload. Every change clears the clock controller's pause flag. Reads as none once the game
    // manager is destroyed.
    GameManager* CurrentGameManager() const { return currentGameManager.Get(); }
    void SetCurrentGameManager(GameManager* value);

    void OnAwake(ApplicationManager& applicationManager);
    void OnStart();
    void OnNewGameLevelLoaded(GameData& gameData);
    void OnGameLevelWillUnLoaded(GameData& gameData);
    void DoOnDestroy();
    void OnTeardown() override;

    ApplicationManager* GetApplicationManager() const { return applicationManager; }

private:
    Engine::RunState<Engine::Handle<GameManager>> currentGameManager;
    Engine::RunState<ApplicationManager*> applicationManager;
    // The application object's two stay until this component goes; the loader's end at DoOnDestroy.
    Engine::Subscription onStart, doOnDestroy;
    Engine::Subscription newGameLevelLoaded, gameLevelWillUnLoaded;
};

template <class T>
class ActiveLevel : public ActiveLevel<void> {
    static_assert(std::is_enum_v<T> && sizeof(std::underlying_type_t<T>) == 4,
                  "the game enumeration must be backed by a 32-bit integer");

public:
    T Game() const { return game; }
    void SetGame(T value) {
        game = value;
        gameIndex = static_cast<int>(value);
    }
    int GameIndex() const override { return gameIndex; }
    void SetGameIndex(int value) override {
        gameIndex = value;
        game = static_cast<T>(value);
    }
    std::type_index EnumType() const override { return std::type_index(typeid(T)); }
    void OnCreate() override {}

private:
    T game{};
    int gameIndex = 0;
};

}  // namespace QuorvexVR::Application::Game
