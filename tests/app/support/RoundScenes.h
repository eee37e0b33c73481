#pragma once
// The game's content for a whole autopilot round, with every episode the bare level that ends on its
// own (whatever each episode's own scene has come to): the hub, the briefing, the start button and the
// scoring screen are the game's.
#include <cstdint>

#include "common/content/ApplicationScene.h"
#include "common/content/BareLevels.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"

namespace Velmora::App::Autopilot {
class Autopilot;
}

namespace AutopilotTest {

class RoundScenes {
public:
    // Registers the bare episodes over the game's content; the game `keep` (1 to 6, or 0 for none)
    // keeps its own level, so a test can play that one episode among bare ones. In the header, so the
    // benchmarks, which link none of the tests' support, set up the same round.
    static void Register(Engine::World& world, int keep = 0) {
        Engine::SceneRegistry& registry = world.GetRegistry();
        for (int game = 1; game < 7; ++game)
            if (game != keep)
                registry.Register(Common::Content::ApplicationScene::LevelSceneName(game),
                                  [game](Engine::Scene& scene) { Common::Content::BareLevels::Build(scene, game); });
    }
    // Begins the game's play under the autopilot with `seed` and hands back the autopilot (nullptr, with
    // a test failure, if the run did not begin or has another input source).
    static Velmora::App::Autopilot::Autopilot* BeginAutopilot(Engine::World& world, std::uint64_t seed);
};

}  // namespace AutopilotTest
