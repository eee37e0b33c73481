// The underwater boss fight at its busiest.
//
// BM_ThalvorBossFightFrame: a steady frame of the eyes' phase, the heaviest of the fight: the boss
// has found its wide cave and swims backwards closing in on the player, blinking its eyes, turning
// its goo nozzle, opening and closing its mouth (spraying goo while it is open), and firing a
// rocket-fish volley every second, fish idling, aiming, flying and hovering round the player (a fish
// that hits knocks the player back), beside the track being laid, the player's lock-on rays and the
// level's effects. No eye is hit, so the phase goes on. The game runs as `velmora play` runs it (the
// first scene, the briefing passed by the autopilot), then the held head looks down the tunnel.
// Reports the time per frame, the heap allocations per frame (operator new), every block taken from
// the C heap, and the fish and goo blobs out on average; fails unless the boss is in the eyes' phase
// with no weak point spent both as the measure starts and as it ends, or when the world logged an
// error. Run it beside BM_ArenaPeakFrame/1, its baseline.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "bench/FrameProbes.h"
#include "bench/SteadyState.h"
#include "bench/ThalvorInGame.h"
#include "engine/core/GameObject.h"
#include "episodes/thalvor/boss/BossAI.h"
#include "episodes/thalvor/boss/BossAttack.h"
#include "episodes/thalvor/boss/BossProjectileSpawn.h"
#include "episodes/thalvor/boss/HomingFishSpawner.h"
#include "episodes/thalvor/environment/LevelController.h"
#include "framework/blocks/Pool.h"

namespace {

constexpr std::size_t EyesPhase = 2;
// Into the eyes' phase, past the wait for a wide cave and the first volleys, and long enough that
// every pooled module, fish and blob has been out once (a copy's first use sets it up: its copied
// materials, its lists) and the engine's lists have reached their largest: the steady frame.
constexpr int WarmUpFrames = 150 * 60;

struct Fight : Bench::ThalvorInGame {
    Fight()
        : ThalvorInGame([](Engine::Scene&, Level& built) {
              // A volley every second whatever the count.
              built.bossParts.ai->fishIntervals.assign(3, Engine::Vector2(1.0f, 1.0f));
          }) {
        if (!Begun()) return;
        level.controller->changePhase(static_cast<int>(EyesPhase));
        for (int i = 0; i < WarmUpFrames; ++i) Step();
    }

    std::size_t FishOut() const {
        const auto* hub = level.boss->GetComponent<Thalvor::Boss::BossAttack>();
        const auto* spawner = hub ? hub->fishSpawner.Get() : nullptr;
        const auto* pool = spawner ? spawner->homingFishPool.Get() : nullptr;
        return pool ? pool->SpawnedCount() : 0;
    }
    std::size_t GooOut() const {
        const auto* hub = level.boss->GetComponent<Thalvor::Boss::BossAttack>();
        const auto* spawner = hub ? hub->phaseTwoGooSpawner.Get() : nullptr;
        const auto* pool = spawner ? spawner->projectilePool.Get() : nullptr;
        return pool ? pool->SpawnedCount() : 0;
    }
};

void BM_ThalvorBossFightFrame(benchmark::State& state) {
    Fight fight;
    if (!fight.Begun()) {
        state.SkipWithError("the underwater level did not begin");
        return;
    }
    Bench::FrameHeapUse heap;
    Bench::SteadyState steady;
    steady.Holds("phase", EyesPhase, [&] { return static_cast<std::size_t>(fight.level.bossParts.ai->currentPhase); });
    steady.Holds("weakPoints", fight.WeakPoints(), [&] { return fight.WeakPointsLeft(); });
    std::uint64_t fish = 0, goo = 0;
    for (auto _ : state) {
        heap.Count([&] { fight.Step(); });
        fish += fight.FishOut();
        goo += fight.GooOut();
    }
    steady.Check(state);
    heap.ReportSteady(state);
    state.counters["fishOut"] = benchmark::Counter(static_cast<double>(fish), benchmark::Counter::kAvgIterations);
    state.counters["gooOut"] = benchmark::Counter(static_cast<double>(goo), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ThalvorBossFightFrame)->Unit(benchmark::kMicrosecond)->Iterations(1800);

}  // namespace
