// The flying level at its heaviest: BM_KestamirPeakFrame, a steady frame with as many enemies on
// their paths as the level lets live (five) and the heat-vision beam held on, casting every physics
// step. The player flies the course looking ahead, as the level begins; the five enemies start on the
// spine nodes ahead of it and fly on in view at their own speed, a little faster than the player's,
// taking the side loops as they choose, and the beam burns whichever crosses the middle of the view.
// Their health is beyond what the measure can burn and their time to escape beyond its end, and the
// rocks of the side loops (which smash anything solid flying through, whatever its health) are taken
// out, so nobody dies or leaves and the frame stays the same frame: the benchmark fails when the five
// are not alive both as the measure starts and as it ends. The game runs as `velmora play` runs it
// (the first scene, the briefing passed by the autopilot), then the held controller takes over.
// Reports the time per frame, the heap allocations per frame (operator new) and every block taken
// from the C heap, the share of frames the beam is on and the share it is on an enemy. Run it beside
// BM_ArenaPeakFrame/1, its baseline.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench/FrameProbes.h"
#include "bench/LevelInGame.h"
#include "bench/SteadyState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "episodes/kestamir/HeatVision.h"
#include "episodes/kestamir/KT_SpawnManager.h"
#include "episodes/kestamir/KmirBranchingWaypoint.h"
#include "episodes/kestamir/KmirWaypointFollower.h"
#include "episodes/kestamir/content/KestamirScene.h"
#include "framework/blocks/Pool.h"

namespace {

using Kestamir::Content::KestamirScene;
constexpr int KestamirGame = 6;
constexpr int Enemies = 5;
constexpr float Frame = 1.0f / 60.0f;
constexpr int WarmUpFrames = 5 * 60;

// A course long enough for the measure, nobody escaping, nobody burnt down, no waves of its own:
// the five enemies are placed by the benchmark.
Kestamir::Content::KestamirTuning Tuning() {
    Kestamir::Content::KestamirTuning tuning;
    tuning.spineNodes = 120;
    tuning.timeToEscape = 1e9f;
    tuning.enemyHealth = 1000000000;
    tuning.firstWaveSeconds = 1e9f;
    return tuning;
}

struct Peak {
    Engine::World world;
    KestamirScene::Level level;
    Bench::LevelInGame game{world, KestamirGame, KestamirScene::SceneName, [this](Engine::Scene& scene) {
                                level = KestamirScene::BuildTuned(scene, Tuning());
                                for (const auto& loop : level.loops)
                                    for (Engine::GameObject* rock : loop->GetGameObject().Children()) rock->SetActive(false);
                            }};

    Peak() {
        if (!game.Begun()) return;
        world.RunFrames(3);
        // The beam held on from here to the end.
        Engine::InputFrame& held = game.Held();
        held.controller.isTouching = true;
        held.controller.touchPos = Engine::Vector2(0.5f, 0.5f);
        held.controller.clickButtonState = true;
        // Five enemies on the spine nodes ahead of the player, a node apart.
        const float playerZ = level.rig->GetTransform().Position().z;
        std::size_t first = 0;
        while (first < level.spine.size() && level.spine[first]->GetTransform().Position().z < playerZ + KestamirScene::SpineSpacing / 2)
            ++first;
        level.spawnManager->maxCurrentEnemies = Enemies;
        for (std::size_t i = first; i < first + Enemies && i < level.spine.size(); ++i) {
            Kestamir::KmirBranchingWaypoint* node = level.spine[i].Get();
            Engine::GameObject* enemy = level.pool->Spawn(node->GetTransform().Position(), Engine::Quat::Identity());
            if (enemy) enemy->GetComponent<Kestamir::KmirWaypointFollower>()->SpawnAt(node);
        }
        for (int i = 0; i < WarmUpFrames; ++i) world.Step(Frame);
    }
};

void BM_KestamirPeakFrame(benchmark::State& state) {
    Peak peak;
    if (!peak.game.Begun()) {
        state.SkipWithError("the flying level did not begin");
        return;
    }
    Bench::FrameHeapUse heap;
    Bench::SteadyState steady;
    steady.Holds("living", Enemies, [&] { return peak.level.pool->SpawnedCount(); });
    std::uint64_t burning = 0, onTarget = 0;
    for (auto _ : state) {
        heap.Count([&] { peak.world.Step(Frame); });
        burning += peak.level.heatVision->Burning() ? 1 : 0;
        onTarget += peak.level.heatVision->CurrentTargetHealth() ? 1 : 0;
    }
    steady.Check(state);
    heap.ReportSteady(state);
    state.counters["beamOn"] = benchmark::Counter(static_cast<double>(burning), benchmark::Counter::kAvgIterations);
    state.counters["onTarget"] = benchmark::Counter(static_cast<double>(onTarget), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KestamirPeakFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
