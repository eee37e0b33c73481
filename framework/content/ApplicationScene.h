#pragma once
// Scene content of the first scene, "ApplicationManager": the application object with its
// active-level record and clock controller, the managers' settings, the seven-game catalogue in
// VelmoraGame order with one level each, the unlock thresholds, and the company and product names.
#include <memory>
#include <string>

#include "common/game/VelmoraGame.h"
#include "framework/game/ActiveLevel.h"

namespace Engine {
class Scene;
class SceneRegistry;
class IRepeatingTimer;
class IStopwatch;
}  // namespace Engine

namespace QuorvexVR::Application::Content {

// The framework's record of the game being played, named by the game enumeration.
class GameActiveLevel final : public Game::ActiveLevel<Common::Game::VelmoraGame> {};

class ApplicationScene {
public:
    static constexpr const char* SceneName = "ApplicationManager";
    static constexpr const char* CompanyName = "Quorvex";
    static constexpr const char* ProductName = "Velmora";

    // The level scene of each game, by game index.
    static std::string LevelSceneName(int gameIndex);

    static void Register(Engine::SceneRegistry& registry);
    static void Build(Engine::Scene& scene);
};

}  // namespace QuorvexVR::Application::Content
