#include "tests/app/support/RoundScenes.h"

#include "common/content/ApplicationScene.h"
#include "common/content/BareLevels.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"

namespace AutopilotTest {

void RoundScenes::Register(Engine::World& world) {
    Engine::SceneRegistry& registry = world.GetRegistry();
    for (int game = 1; game < 7; ++game)
        registry.Register(Common::Content::ApplicationScene::LevelSceneName(game),
                          [game](Engine::Scene& scene) { Common::Content::BareLevels::Build(scene, game); });
}

}  // namespace AutopilotTest
