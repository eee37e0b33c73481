// The turret level at its heaviest: every enemy kind of the level's script out at once.
//
// BM_HalvekPeakFrame: a steady frame with the three drone groups flying twice over (28 drones in six
// flocks), the shielded formation of six in its ring, both turrets cycling, the three wall cannons
// opening and firing, and the boss's two lasers sweeping the player's place, the shot director
// picking shooters all along and every shot flying at the player, who stands still and cannot die.
// Reports the time per frame, the heap allocations per frame (operator new) and every block taken
// from the C heap, the drones and shots out, and the error lines. Run it beside BM_ArenaPeakFrame/1,
// its baseline: the goal is at most 1.5 times that frame's time. (The standalone world has no input
// manager, so the player's haptics each report one error when they start: "errors" counts those.)
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/FrameProbes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/timecontrol/GlobalClock.h"
#include "episodes/halvek/DroneSwarmManager.h"
#include "episodes/halvek/HalvekGameManager.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/HalvekPlayer.h"
#include "episodes/halvek/content/HalvekScene.h"
#include "episodes/halvek/content/ScriptContent.h"
#include "episodes/halvek/content/TurretContent.h"
#include "framework/blocks/Pool.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
// Long enough for every pool's shots and effects to have gone out and come back, the formation to
// have flown in, the turrets' and cannons' cycles to have run and the director's lists to have seen
// every shooter (half a minute still left a few frames growing them): what is left is the steady
// frame.
constexpr int WarmUpFrames = 90 * 60;

struct Peak {
    Engine::World world;
    Halvek::Content::HalvekScene::Level level;

    Peak() {
        Engine::Log::Clear();
        Engine::Random::InitState(Engine::Random::DefaultSeed);
        world.GetRegistry().Register("HalvekBench", [this](Engine::Scene& scene) {
            Engine::GameObject& clocks = scene.CreateGameObject("Clocks");
            const char* Clocks[][2] = {{"Root", ""}, {"SystemUI", "Root"}, {"UI", "Root"}, {"Game", "Root"}, {"Level", "Game"}};
            for (auto& line : Clocks) {
                auto& clock = clocks.AddComponent<Engine::GlobalClock>();
                clock.SetKey(line[0]);
                clock.SetParentKey(line[1]);
            }
            level = Halvek::Content::HalvekScene::BuildTuned(scene, {});
        });
        world.GetSceneManager().LoadScene("HalvekBench");
        world.Step(Frame);
        level.gameManager->BeginGame();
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
    Bench::FrameHeapUse heap;
    double drones = 0.0, shots = 0.0;
    for (auto _ : state) {
        heap.Count([&] { peak.world.Step(Frame); });
        const auto& hub = *peak.level.gameplayManager;
        drones += static_cast<double>(peak.Out(hub.DronePool) + peak.Out(hub.DroneShieldPool));
        shots += static_cast<double>(peak.Out(hub.EnemyProjectilePool) + peak.Out(hub.TurretProjectilePool));
    }
    const auto perFrame = [](double total) { return benchmark::Counter(total, benchmark::Counter::kAvgIterations); };
    heap.Report(state);
    state.counters["drones"] = perFrame(drones);
    state.counters["shots"] = perFrame(shots);
    state.counters["errors"] = static_cast<double>(Engine::Log::Lines(Engine::LogLevel::Error).size());
}
BENCHMARK(BM_HalvekPeakFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
