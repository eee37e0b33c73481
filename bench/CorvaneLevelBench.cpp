// The car level "Corvane" as the game plays it: the player's car with its weapons and gauges, six
// enemy cars lapping the circuit, the walls, zones, respawns and the race's timers.
//
// BM_CorvaneLevelFrame: a steady frame of the race (60 frames a second, physics at 50 steps a
// second) once play has begun and the enemies have lapped for a while; the player's car runs on
// as nobody steers it, and its rams do no damage. The game runs as `velmora play` runs it (the first scene, the briefing passed
// by the autopilot), then the held controller lets go of the wheel. Reports the heap allocations per
// frame (operator new), the frames that allocate at all and the C heap blocks; fails unless the six
// enemy cars are in the race both as the measure starts and as it ends, or when the world logged an
// error. Run it beside BM_ArenaPeakFrame/1, the usual baseline.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench/FrameProbes.h"
#include "bench/LevelInGame.h"
#include "bench/SteadyState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "episodes/corvane/content/CorvaneScene.h"

namespace {

using Corvane::Content::CorvaneScene;

constexpr int CorvaneGame = 2;
constexpr std::size_t Enemies = CorvaneScene::EnemyCars;
constexpr float Frame = 1.0f / 60.0f;
// A lap of the enemies, so the zones' easings and the tyre marks' pools have what they need.
constexpr int WarmUpFrames = 60 * 60;

Corvane::Content::CorvaneTuning Tuning() {
    Corvane::Content::CorvaneTuning tuning;
    // The race goes on for as long as the benchmark runs, and the player's car, running on at full
    // throttle, bumps the enemies it catches without taking them out of the race.
    tuning.raceSeconds = 1e6f;
    tuning.ramDamage = 0;
    return tuning;
}

struct Race {
    Engine::World world;
    CorvaneScene::Level level;
    Bench::LevelInGame game{world, CorvaneGame, CorvaneScene::SceneName,
                            [this](Engine::Scene& scene) { level = CorvaneScene::BuildTuned(scene, Tuning()); }};

    Race() {
        if (!game.Begun()) return;
        for (int i = 0; i < WarmUpFrames; ++i) world.Step(Frame);
    }

    std::size_t Racing() const {
        std::size_t racing = 0;
        for (const auto& enemy : level.track.enemies) racing += enemy.car.root->ActiveInHierarchy() ? 1 : 0;
        return racing;
    }
};

void BM_CorvaneLevelFrame(benchmark::State& state) {
    Race race;
    if (!race.game.Begun()) {
        state.SkipWithError("the car level did not begin");
        return;
    }
    Bench::FrameHeapUse heap;
    Bench::SteadyState steady;
    steady.Holds("enemies", Enemies, [&] { return race.Racing(); });
    for (auto _ : state) heap.Count([&] { race.world.Step(Frame); });
    steady.Check(state);
    heap.ReportSteady(state);
}
BENCHMARK(BM_CorvaneLevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
