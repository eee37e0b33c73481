// The underwater boss fight at its busiest.
//
// BM_ThalvorBossFightFrame: a steady frame of the eyes' phase, the heaviest of the fight: the boss
// has found its wide cave and swims backwards closing in on the player, blinking its eyes, turning
// its goo nozzle, opening and closing its mouth (spraying goo while it is open), and firing a
// rocket-fish volley every second, so that the fish pool stands exhausted with fish idling, aiming,
// flying and hovering round the player (a fish that hits knocks the player back), beside the track
// being laid, the player's lock-on rays and the level's effects. No eye is hit, so the phase goes
// on. Reports the time per frame, the heap allocations per frame (operator new), every block taken
// from the C heap, and the fish and goo blobs out. Run it beside BM_ArenaPeakFrame/1, its baseline.
#include <benchmark/benchmark.h>

#include "bench/FrameProbes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/autopilot/TunnelCourse.h"
#include "episodes/thalvor/boss/BossAI.h"
#include "episodes/thalvor/boss/BossAttack.h"
#include "episodes/thalvor/boss/BossProjectileSpawn.h"
#include "episodes/thalvor/boss/HomingFishSpawner.h"
#include "episodes/thalvor/environment/LevelController.h"
#include "episodes/thalvor/environment/LevelModule.h"
#include "framework/blocks/Pool.h"
#include "tests/episodes/thalvor/support/StandaloneThalvor.h"
#include "tests/episodes/thalvor/support/SwimAlong.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
// Into the eyes' phase, past the wait for a wide cave and the first volleys, and long enough that
// every pooled module, fish and blob has been out once (a copy's first use sets it up: its copied
// materials, its lists) and the engine's lists have reached their largest: the steady frame.
constexpr int WarmUpFrames = 150 * 60;

struct Fight {
    Engine::World world;
    Thalvor::Content::ThalvorScene::Level level;

    Fight() {
        Engine::Log::Clear();
        Engine::Random::InitState(Engine::Random::DefaultSeed);
        world.GetRegistry().Register("ThalvorBossBench", [this](Engine::Scene& scene) {
            Thalvor::Content::ThalvorTuning tuning;
            tuning.escapeDistance = 1e9f;
            level = ThalvorTest::BuildStandaloneThalvor(scene, tuning);
            // A volley every second whatever the count.
            level.bossParts.ai->fishIntervals.assign(3, Engine::Vector2(1.0f, 1.0f));
            for (const auto& pools : {level.track.connectors, level.track.modules})
                for (const auto& phase : pools)
                    for (QuorvexVR::Application::Pools::Pool* pool : phase) pool->Initialize();
        });
        world.GetSceneManager().LoadScene("ThalvorBossBench");
        world.Step();
        // The briefing's countdown sets the boss off along its path, as in the game: a boss left
        // standing holds the swimmer against its mouth, where the trident strikes each fish as it
        // leaves the spawner.
        level.manager->CountDownStarted();
        level.manager->BeginGame();
        world.Step();
        level.controller->changePhase(2);
        for (int i = 0; i < WarmUpFrames; ++i) Step();
        // What the set-up logged in a world without the application (the haptics find no input
        // manager) and the approach's one warning are not the measure's.
        Engine::Log::Clear();
    }

    void Step() {
        ThalvorTest::AimCameraAlong(course, level);
        world.Step(Frame);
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

    Thalvor::Autopilot::TunnelCourse course;
};

void BM_ThalvorBossFightFrame(benchmark::State& state) {
    Fight fight;
    Bench::FrameHeapUse heap;
    std::uint64_t fish = 0, goo = 0, frames = 0;
    for (auto _ : state) {
        heap.Count([&] { fight.Step(); });
        fish += fight.FishOut();
        goo += fight.GooOut();
        ++frames;
    }
    heap.Report(state);
    state.counters["fishOut"] = frames ? static_cast<double>(fish) / static_cast<double>(frames) : 0.0;
    state.counters["gooOut"] = frames ? static_cast<double>(goo) / static_cast<double>(frames) : 0.0;
    state.counters["phase"] = fight.level.bossParts.ai->currentPhase;
    state.counters["errors"] = static_cast<double>(Engine::Log::Lines(Engine::LogLevel::Error).size() +
                                                   Engine::Log::Lines(Engine::LogLevel::Warning).size());
}
BENCHMARK(BM_ThalvorBossFightFrame)->Unit(benchmark::kMicrosecond)->Iterations(1800);

}  // namespace
