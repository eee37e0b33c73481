// The turret level at its heaviest: every enemy kind of the level's script out at once.
//
// BM_HalvekPeakFrame: a steady frame with the three drone groups flying twice over (28 drones in six
// flocks), the shielded formation of six in its ring, both turrets cycling, the three wall cannons
// opening and firing, and the boss's two lasers sweeping the player's place, the shot director
// picking shooters all along and every shot flying at the player, who stands still and cannot die.
// The game runs as `velmora play` runs it (the first scene, the briefing passed by the autopilot),
// then the held controller takes over and the level's script is set aside for everything at once.
// The benchmark fails unless the 28 drones and the six of the formation are out both as the measure
// starts and as it ends, or when the world logged an error. Reports the time per frame, the heap
// allocations per frame (operator new) and every block taken from the C heap, the drones, the
// formation's drones and the shots out. Run it beside BM_ArenaPeakFrame/1, its baseline: the goal is
// at most 1.5 times that frame's time.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench/FrameProbes.h"
#include "bench/LevelInGame.h"
#include "bench/SteadyState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "episodes/halvek/DroneSwarmManager.h"
#include "episodes/halvek/HalvekGameManager.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/HalvekPlayer.h"
#include "episodes/halvek/content/HalvekScene.h"
#include "episodes/halvek/content/ScriptContent.h"
#include "episodes/halvek/content/TurretContent.h"
#include "framework/blocks/Pool.h"

namespace {

using Halvek::Content::HalvekScene;
constexpr int HalvekGame = 1;
constexpr std::size_t Drones = 28;
constexpr std::size_t Formation = 6;
constexpr float Frame = 1.0f / 60.0f;
// Long enough for every pool's shots and effects to have gone out and come back, the formation to
// have flown in, the turrets' and cannons' cycles to have run and the director's lists to have seen
// every shooter (half a minute still left a few frames growing them): what is left is the steady
// frame.
constexpr int WarmUpFrames = 90 * 60;

struct Peak {
    Engine::World world;
    HalvekScene::Level level;
    Bench::LevelInGame game{world, HalvekGame, HalvekScene::SceneName,
                            [this](Engine::Scene& scene) { level = HalvekScene::BuildTuned(scene, {}); }};

    Peak() {
        if (!game.Begun()) return;
        level.halvekPlayer->GodMode();
        // Everything at once instead of stage by stage: the stages' own timers are switched off.
        for (Engine::GameObject* stage : level.levelScript->Children()) stage->SetActive(false);
        Engine::GameObject* fixed = nullptr;
        for (Engine::GameObject* root : level.gameplay->GetScene().RootObjects())
            if (root->Name() == Halvek::Content::ScriptContent::FixedEnemiesName) fixed = root;
        if (fixed)
            for (Engine::GameObject* enemy : fixed->Children())
                if (enemy->Name() != Halvek::Content::TurretContent::CannonWreckName) enemy->SetActive(true);
        auto& swarm = *Halvek::DroneSwarmManager::Instance();
        for (int twice = 0; twice < 2; ++twice)
            for (int group = 0; group < 3; ++group) swarm.ActivateGroup(group);
        level.gameplayManager->FormationListHolder->SetActive(true);
        for (int i = 0; i < WarmUpFrames; ++i) world.Step(Frame);
    }

    std::size_t Out(const Engine::Ref<QuorvexVR::Application::Pools::Pool>& pool) const {
        return pool ? pool->SpawnedCount() : 0u;
    }
};

void BM_HalvekPeakFrame(benchmark::State& state) {
    Peak peak;
    if (!peak.game.Begun()) {
        state.SkipWithError("the turret level did not begin");
        return;
    }
    const auto& hub = *peak.level.gameplayManager;
    Bench::FrameHeapUse heap;
    Bench::SteadyState steady;
    steady.Holds("drones", Drones, [&] { return peak.Out(hub.DronePool); });
    steady.Holds("formation", Formation, [&] { return peak.Out(hub.DroneShieldPool); });
    double shots = 0.0;
    for (auto _ : state) {
        heap.Count([&] { peak.world.Step(Frame); });
        shots += static_cast<double>(peak.Out(hub.EnemyProjectilePool) + peak.Out(hub.TurretProjectilePool));
    }
    steady.Check(state);
    heap.ReportSteady(state);
    state.counters["shots"] = benchmark::Counter(shots, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HalvekPeakFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
