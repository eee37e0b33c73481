// The running level in full race.
//
// BM_ZephranRaceFrame: a steady frame of the race on its way down the track: the runner carried along
// its path with the bias logic, wall running and the floor ray every physics step, the hands'
// measuring windows, the rival moving on its waypoints with its tree and its player sensor, the
// score routine, the track's volumes, the scrolling lining and the finish's lightning. The game runs
// as `velmora play` runs it (the first scene, the briefing passed by the autopilot), then the held
// controller and head stay still. Reports the time per frame, the heap allocations per frame
// (operator new) and every block taken from the C heap; fails unless the race is still undecided as
// the measure starts and as it ends, or when the world logged an error. Run it beside
// BM_ArenaPeakFrame/1, its baseline.
//
// BM_SplineSampleAtFraction: one arc-length reading of a 64-point curve (a binary search in its
// length table and a segment evaluation), the follower's work per physics step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "bench/FrameProbes.h"
#include "bench/LevelInGame.h"
#include "bench/SteadyState.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/spline/Spline.h"
#include "episodes/zephran/ZephranManager.h"
#include "episodes/zephran/content/ZephranScene.h"

namespace {

using Zephran::Content::ZephranScene;

constexpr int ZephranGame = 4;
constexpr float Frame = 1.0f / 60.0f;
constexpr int WarmUpFrames = 120;

struct Race {
    Engine::World world;
    ZephranScene::Level level;
    Bench::LevelInGame game{world, ZephranGame, ZephranScene::SceneName,
                            [this](Engine::Scene& scene) { level = ZephranScene::BuildTuned(scene, {}); }};

    Race() {
        if (!game.Begun()) return;
        for (int i = 0; i < WarmUpFrames; ++i) world.Step(Frame);
    }
};

void BM_ZephranRaceFrame(benchmark::State& state) {
    Race race;
    if (!race.game.Begun()) {
        state.SkipWithError("the running level did not begin");
        return;
    }
    Bench::FrameHeapUse heap;
    Bench::SteadyState steady;
    steady.Holds("undecided", 1, [&] { return race.level.manager->ResultDecided() ? std::size_t{0} : std::size_t{1}; });
    for (auto _ : state) heap.Count([&] { race.world.Step(Frame); });
    steady.Check(state);
    heap.ReportSteady(state);
}
// Twenty seconds of the race, from two seconds in: both runners stay short of the finish.
BENCHMARK(BM_ZephranRaceFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BM_SplineSampleAtFraction(benchmark::State& state) {
    std::vector<Engine::SplinePoint> points;
    for (int i = 0; i < 64; ++i) {
        const float a = static_cast<float>(i) * 0.2f;
        points.push_back({Engine::Vector3(10.0f * std::sin(a), 0.5f * static_cast<float>(i), 10.0f * std::cos(a)), Engine::Vector3(0, 1, 0)});
    }
    const Engine::Spline curve(points);
    float fraction = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.SampleAtFraction(fraction));
        fraction += 0.000123f;
        if (fraction > 1.0f) fraction -= 1.0f;
    }
}
BENCHMARK(BM_SplineSampleAtFraction);

}  // namespace
