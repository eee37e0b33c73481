// The boss's attacks at their heaviest, beside the track they fly over.
//
// BM_ThalvorAttackFrame: a steady frame of the underwater level in which every attack of the boss is
// out at once: a rocket-fish volley launched every two seconds (its fish gathering, aiming, flying and
// hovering, bursting when reached, passed or timed out), the goo nozzle spraying, both back spawners
// firing drifting projectiles that close on the camera and burst, and a trap door cycling its lid
// and its spawner. The game runs as `velmora play` runs it (the first scene, the briefing passed by
// the autopilot, the scene's set-up making every pool), then the held head looks down the tunnel; the
// warm-up has run every attack through its pools. Reports the time per frame, the heap allocations
// per frame (operator new), the blocks taken from the C heap, and the most fish and drifting
// projectiles out at once; fails unless every spawner of the boss is firing and no weak point of
// the boss is spent both as the measure starts and as it ends, or when the world logged an error.
// Run it beside BM_ArenaPeakFrame/1, its baseline.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>

#include "bench/FrameProbes.h"
#include "bench/SteadyState.h"
#include "bench/ThalvorInGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "episodes/thalvor/boss/BossAttack.h"
#include "episodes/thalvor/boss/BossMovement.h"
#include "episodes/thalvor/boss/BossProjectileSpawn.h"
#include "episodes/thalvor/boss/HomingFishSpawner.h"
#include "episodes/thalvor/boss/TrapDoorScript.h"
#include "episodes/thalvor/content/BossAttackContent.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "framework/blocks/Pool.h"

namespace {

namespace Pools = QuorvexVR::Application::Pools;
using Thalvor::Boss::BossAttack;
using Thalvor::Content::BossAttackContent;

constexpr int VolleyFrames = 120;
// Long enough that nearly every pooled copy has been out once (a first use sets the copy up).
constexpr int WarmUpFrames = 150 * 60;

// The boss's attacks, with a trap door of their own below the track.
void AddAttacks(Engine::Scene& scene, Bench::ThalvorInGame::Level& level) {
    Engine::GameObject& boss = *level.boss;
    BossAttack* hub = boss.GetComponent<BossAttack>();
    if (!hub) {
        BossAttackContent::Links links{boss.GetComponent<Thalvor::Boss::BossMovement>(),
                                       level.player->GetComponent<Thalvor::Player::PlayerControl>(), level.controller.Get()};
        hub = BossAttackContent::Build(scene, boss, links).hub;
    }
    BossAttackContent::BuildTrapDoor(boss, {0.0f, -20.0f, -60.0f}, *hub->phaseThreeProjectileSpawners.front()->projectilePool);
}

struct Attacks : Bench::ThalvorInGame {
    Engine::Handle<BossAttack> hub;
    int frame = 0;

    Attacks() : ThalvorInGame(AddAttacks) {
        if (!Begun()) return;
        hub = level.boss->GetComponent<BossAttack>();
        hub->PhaseTwoGooProjectiles(true);
        hub->PhaseThreeAttackProjectiles(true);
        level.boss->GetComponentInChildren<Thalvor::Boss::TrapDoorScript>()->startPhase3();
        for (int i = 0; i < WarmUpFrames; ++i) Volley();
    }

    void Volley() {
        if (frame++ % VolleyFrames == 0) hub->spawnFish(frame / VolleyFrames % 3);
        Step();
    }

    std::size_t Spawners() const { return 1 + hub->phaseThreeProjectileSpawners.size(); }
    std::size_t Firing() const {
        std::size_t firing = hub->phaseTwoGooSpawner->beginSpawning ? 1 : 0;
        for (const auto& spawner : hub->phaseThreeProjectileSpawners) firing += spawner->beginSpawning ? 1 : 0;
        return firing;
    }
};

void BM_ThalvorAttackFrame(benchmark::State& state) {
    Attacks attacks;
    if (!attacks.Begun()) {
        state.SkipWithError("the underwater level did not begin");
        return;
    }
    Bench::FrameHeapUse heap;
    Bench::SteadyState steady;
    steady.Holds("spawners", attacks.Spawners(), [&] { return attacks.Firing(); });
    steady.Holds("weakPoints", attacks.WeakPoints(), [&] { return attacks.WeakPointsLeft(); });
    std::size_t fishMost = 0, driftMost = 0;
    const Pools::Pool& fish = *attacks.hub->fishSpawner->homingFishPool;
    const Pools::Pool& drift = *attacks.hub->phaseThreeProjectileSpawners.front()->projectilePool;
    for (auto _ : state) {
        heap.Count([&] { attacks.Volley(); });
        fishMost = std::max(fishMost, fish.SpawnedCount());
        driftMost = std::max(driftMost, drift.SpawnedCount());
    }
    steady.Check(state);
    heap.ReportSteady(state);
    state.counters["fishMost"] = static_cast<double>(fishMost);
    state.counters["driftMost"] = static_cast<double>(driftMost);
}
BENCHMARK(BM_ThalvorAttackFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
