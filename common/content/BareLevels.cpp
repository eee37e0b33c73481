#include "common/content/BareLevels.h"

#include "common/content/ApplicationScene.h"
#include "common/content/BareLevelManager.h"
#include "common/content/MenuParts.h"
#include "common/game/VelmoraGame.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/timecontrol/Timeline.h"

namespace Common::Content {

namespace App = QuorvexVR::Application;

void BareLevels::Register(Engine::SceneRegistry& registry) {
    for (int game = 0; game < static_cast<int>(Common::Game::VelmoraGame::Total); ++game)
        registry.Register(ApplicationScene::LevelSceneName(game), [game](Engine::Scene& scene) { Build(scene, game); });
}

void BareLevels::Build(Engine::Scene& scene, int gameIndex) {
    Engine::GameObject& rig = scene.CreateGameObject("Player Rig");
    Engine::GameObject& head = rig.CreateChild("Main Camera");
    head.SetTag("MainCamera");
    head.AddComponent<Engine::Camera>();
    auto& listener = head.AddComponent<Engine::AudioListener>();

    Engine::GameObject& managerObject = scene.CreateGameObject("Game Manager");
    // The level's play time runs on the level clock, so a paused game does not end meanwhile.
    managerObject.AddComponent<Engine::Timeline>().SetGlobalClockKey("Level");
    auto& manager = managerObject.AddComponent<BareLevelManager>();
    manager.gameIndex = gameIndex;
    manager.audioListener.Reset(&listener);
    // The level's own reticles, which point at the pause button among other things.
    ReticleTemplates::Build(managerObject).HandTo(manager);
}

}  // namespace Common::Content
