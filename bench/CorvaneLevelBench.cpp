// The car level "Corvane" as the game builds it, in a world of its own with the game's clocks: the
// player's car with its weapons and gauges, six enemy cars lapping the circuit, the walls, zones,
// respawns and the race's timers.
//
// BM_CorvaneLevelFrame: a steady frame of the race (60 frames a second, physics at 50 steps a
// second) once play has begun and the enemies have lapped for a while; the player's car runs on
// as nobody steers it. Reports the heap allocations per frame (operator new), the frames that
// allocate at all and the C heap blocks. Run it beside BM_ArenaPeakFrame/1, the usual baseline.
#include <benchmark/benchmark.h>

#include "bench/FrameProbes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/content/CorvaneScene.h"
#include "tests/common/support/GameClocks.h"

namespace {

using Corvane::Content::CorvaneScene;

constexpr float Frame = 1.0f / 60.0f;
// A lap of the enemies, so the zones' easings and the tyre marks' pools have what they need.
constexpr int WarmUpFrames = 60 * 60;

struct Race {
    Engine::World world;
    CorvaneScene::Level level;

    Race() {
        Engine::Log::Clear();
        Engine::Random::InitState(Engine::Random::DefaultSeed);
        Corvane::Content::CorvaneTuning tuning;
        // The race goes on for as long as the benchmark runs.
        tuning.raceSeconds = 1e6f;
        world.GetRegistry().Register(CorvaneScene::SceneName, [this, tuning](Engine::Scene& scene) {
            CommonTest::BuildGameClocks(scene);
            level = CorvaneScene::BuildTuned(scene, tuning);
        });
        world.GetSceneManager().LoadScene(CorvaneScene::SceneName);
        world.Step(Frame);
        level.track.manager->CountDownStarted();
        for (int i = 0; i < 3 * 60; ++i) world.Step(Frame);
        level.track.manager->BeginGame();
        for (int i = 0; i < WarmUpFrames; ++i) world.Step(Frame);
    }
};

void BM_CorvaneLevelFrame(benchmark::State& state) {
    Race race;
    Bench::FrameHeapUse heap;
    for (auto _ : state) heap.Count([&] { race.world.Step(Frame); });
    heap.Report(state);
    state.counters["errors"] = static_cast<double>(Engine::Log::Lines(Engine::LogLevel::Error).size() +
                                                   Engine::Log::Lines(Engine::LogLevel::Warning).size());
}
BENCHMARK(BM_CorvaneLevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
