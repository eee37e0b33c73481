// The boss's attacks at their heaviest, beside the track they fly over.
//
// BM_ThalvorAttackFrame: a steady frame of the underwater level in which every attack of the boss is
// out at once: a rocket-fish volley launched every two seconds (its fish gathering, aiming, flying and
// hovering, bursting when reached, passed or timed out), the goo nozzle spraying, both back spawners
// firing drifting projectiles that close on the camera and burst, and a trap door cycling its lid
// and its spawner. Every pool is set up before the measure, as the scene's set-up does, and the
// warm-up has run every attack through its pools. Reports the time per frame, the heap allocations
// per frame (operator new), the blocks taken from the C heap, and the fish launched during the
// measure. Run it beside BM_ArenaPeakFrame/1, its baseline.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/FrameProbes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/boss/BossAttack.h"
#include "episodes/thalvor/boss/BossMovement.h"
#include "episodes/thalvor/boss/BossProjectileSpawn.h"
#include "episodes/thalvor/boss/HomingFishSpawner.h"
#include "episodes/thalvor/boss/TrapDoorScript.h"
#include "episodes/thalvor/content/BossAttackContent.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "framework/blocks/Pool.h"
#include "tests/episodes/thalvor/support/StandaloneThalvor.h"
#include "tests/episodes/thalvor/support/SwimAlong.h"

namespace {

namespace Pools = QuorvexVR::Application::Pools;
using Thalvor::Content::BossAttackContent;

constexpr float Frame = 1.0f / 60.0f;
constexpr int VolleyFrames = 120;
// Long enough that nearly every pooled copy has been out once (a first use sets the copy up).
constexpr int WarmUpFrames = 150 * 60;

struct Attacks {
    Engine::World world;
    Thalvor::Content::ThalvorScene::Level level;
    Thalvor::Boss::BossAttack* hub = nullptr;
    Thalvor::Autopilot::TunnelCourse course;
    int frame = 0;

    Attacks() {
        Engine::Log::Clear();
        Engine::Random::InitState(Engine::Random::DefaultSeed);
        world.GetRegistry().Register("ThalvorAttackBench", [this](Engine::Scene& scene) {
            Thalvor::Content::ThalvorTuning tuning;
            tuning.escapeDistance = 1e9f;
            level = ThalvorTest::BuildStandaloneThalvor(scene, tuning);
            Engine::GameObject& boss = *level.boss;
            hub = boss.GetComponent<Thalvor::Boss::BossAttack>();
            if (!hub) {
                BossAttackContent::Links links{boss.GetComponent<Thalvor::Boss::BossMovement>(),
                                               level.player->GetComponent<Thalvor::Player::PlayerControl>(), level.controller};
                hub = BossAttackContent::Build(scene, boss, links).hub;
            }
            BossAttackContent::BuildTrapDoor(boss, {0.0f, -20.0f, -60.0f}, *hub->phaseThreeProjectileSpawners.front()->projectilePool);
            std::vector<Pools::Pool*> pools;
            for (Engine::GameObject* root : scene.RootObjects())
                if (Pools::Pool* pool = root->GetComponent<Pools::Pool>()) pools.push_back(pool);
            for (const auto& sets : {level.track.connectors, level.track.modules})
                for (const auto& phase : sets) pools.insert(pools.end(), phase.begin(), phase.end());
            for (Pools::Pool* pool : pools) pool->Initialize();
        });
        world.GetSceneManager().LoadScene("ThalvorAttackBench");
        world.Step();
        // The briefing's countdown sets the boss off along its path, as in the game: a boss left
        // standing holds the swimmer against its mouth, where the trident strikes each fish as it
        // leaves the spawner.
        level.manager->CountDownStarted();
        level.manager->BeginGame();
        hub->PhaseTwoGooProjectiles(true);
        hub->PhaseThreeAttackProjectiles(true);
        level.boss->GetComponentInChildren<Thalvor::Boss::TrapDoorScript>()->startPhase3();
        for (int i = 0; i < WarmUpFrames; ++i) Step();
        Engine::Log::Clear();
    }

    void Step() {
        if (frame++ % VolleyFrames == 0) hub->spawnFish(frame / VolleyFrames % 3);
        ThalvorTest::AimCameraAlong(course, level);
        world.Step(Frame);
    }
};

void BM_ThalvorAttackFrame(benchmark::State& state) {
    Attacks attacks;
    Bench::FrameHeapUse heap;
    std::size_t fishMost = 0, driftMost = 0;
    const Pools::Pool& fish = *attacks.hub->fishSpawner->homingFishPool;
    const Pools::Pool& drift = *attacks.hub->phaseThreeProjectileSpawners.front()->projectilePool;
    for (auto _ : state) {
        heap.Count([&] { attacks.Step(); });
        fishMost = std::max(fishMost, fish.SpawnedCount());
        driftMost = std::max(driftMost, drift.SpawnedCount());
    }
    heap.Report(state);
    state.counters["fishMost"] = static_cast<double>(fishMost);
    state.counters["driftMost"] = static_cast<double>(driftMost);
    state.counters["errors"] = static_cast<double>(Engine::Log::Lines(Engine::LogLevel::Error).size() +
                                                   Engine::Log::Lines(Engine::LogLevel::Warning).size());
}
BENCHMARK(BM_ThalvorAttackFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
