#pragma once
// Scene content of the first scene, "ApplicationManager": the application object with its
// active-level record and clock controller, the managers' settings, the seven-game catalogue in
// VelmoraGame order with one level each, the unlock thresholds, and the company and product names.
#include <memory>
#include <string>

#include "common/game/VelmoraGame.h"
#include "engine/core/WorldLocal.h"

namespace Engine {
class Scene;
class SceneRegistry;
class IRepeatingTimer;
class IStopwatch;
}  // namespace Engine

namespace QuorvexVR::Application::Game {
class GameDataLoader;
}

namespace Common::Content {

class ApplicationScene {
public:
    static constexpr const char* SceneName = "ApplicationManager";
    static constexpr const char* CompanyName = "Quorvex";
    static constexpr const char* ProductName = "Velmora";
    // The game the application object boots into, and the one it goes to for a level asked for
    // without a game.
    static constexpr int BootGame = static_cast<int>(Game::VelmoraGame::Varnhold);

    // For headless runs that must repeat frame for frame (the executable, its replays, every test):
    // the time manager's millisecond clock then stands still, so the time-sliced set-up of a scene
    // never spreads over more frames because the machine happened to be busy. False gives the
    // worker-thread clock of a device build, whose set-up follows the wall clock. Read when the scene
    // is built. A setting of the world's.
    static inline const Engine::WorldLocal<bool> StillFrameClock{true};

    // The catalogue the scene's application object gets, in game order, one level a game: the hub,
    // then each hero's level with its briefing and scoring scenes. The command line reads it too.
    static std::unique_ptr<QuorvexVR::Application::Game::GameDataLoader> BuildCatalogue();

    // The level scene of each game, by game index.
    static std::string LevelSceneName(int gameIndex);

    static void Register(Engine::SceneRegistry& registry);
    static void Build(Engine::Scene& scene);
};

}  // namespace Common::Content
