#include "tests/app/support/RoundScenes.h"

#include <gtest/gtest.h>

#include "app/Autopilot/Autopilot.h"
#include "app/Content.h"
#include "common/content/ApplicationScene.h"
#include "common/content/BareLevels.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace AutopilotTest {

void RoundScenes::Register(Engine::World& world, int keep) {
    Engine::SceneRegistry& registry = world.GetRegistry();
    for (int game = 1; game < 7; ++game)
        if (game != keep)
            registry.Register(Common::Content::ApplicationScene::LevelSceneName(game),
                              [game](Engine::Scene& scene) { Common::Content::BareLevels::Build(scene, game); });
}

Velmora::App::Autopilot::Autopilot* RoundScenes::BeginAutopilot(Engine::World& world, std::uint64_t seed) {
    Velmora::App::PlayOptions options;
    options.autopilot = true;
    options.seed = seed;
    EXPECT_TRUE(Velmora::App::BeginPlay(world, options));
    auto* autopilot = dynamic_cast<Velmora::App::Autopilot::Autopilot*>(world.GetSubsystem<Engine::InputSystem>().Source());
    if (!autopilot) ADD_FAILURE() << "no autopilot";
    return autopilot;
}

}  // namespace AutopilotTest
