// A steady frame of the arena at the peak of a wave: as many enemies as the cap allows (ten), melee
// enemies chasing the player around the arena on the navigation mesh, shooters landing and firing, and
// three ragdolls thrown up into the air again every two seconds. Reports the time per frame, the heap
// allocations per frame, and in the same run the cost of one physics step and one navigation step on
// that scene, from which the share of the frame each takes follows (a frame of 1/60 s runs 5/6 of a
// physics step of 0.02 s on average). Beside operator new's allocations it reports every block taken
// from the C heap, which includes the physics library's own.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cmath>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "episodes/orthelle/content/EnemyContent.h"
#include "episodes/orthelle/content/OrthelleScene.h"
#include "episodes/orthelle/prototype/EnemyInitializer.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/QXEnemyManager.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/SpawnManager.h"
#include "episodes/orthelle/qx/TowerHealth.h"
#include "framework/blocks/Pool.h"
#include "tests/episodes/orthelle/support/StandaloneArena.h"

namespace {

namespace QX = Orthelle::QX;
using Orthelle::Content::EnemyContent;
using Orthelle::Content::OrthelleScene;

constexpr int Melee = 7;
constexpr int Shooters = 3;
constexpr int Ragdolls = 3;
constexpr int RethrowFrames = 120;
constexpr float Frame = 1.0f / 60.0f;
constexpr int WarmUpFrames = 30 * 60;

struct ArenaPeak {
    Engine::World world;
    OrthelleScene::Arena arena;
    std::vector<QX::EnemyMove*> thrown;
    int frame = 0;

    ArenaPeak() {
        Engine::Log::Clear();
        world.GetRegistry().Register("OrthelleBench", [this](Engine::Scene& scene) {
            arena = OrthelleTest::BuildStandaloneArena(scene);
            arena.managers->GetComponent<QX::QXManager>()->SkipIntro = true;
            // Nobody may end the match while it is measured.
            arena.player->GetComponentInChildren<QX::PlayerHealth>(true)->StartingHealth = 1 << 30;
            arena.tower->GetComponent<QX::TowerHealth>()->MaxHealth = 1 << 30;
            // Thrown enemies stay ragdolls, so the frame stays the same frame.
            arena.managers->GetComponent<QX::QXEnemyManager>()->standUpSpeed = -1.0f;
        });
        world.GetSceneManager().LoadScene("OrthelleBench");
        world.Step();
        auto& spawns = *QX::SpawnManager::Instance();
        auto& enemies = *QX::QXEnemyManager::Instance();
        enemies.meleeTargetPlayerChance = 99;
        enemies.rangedTargetPlayerChance = 50;
        for (int i = 0; i < Melee + Shooters; ++i) {
            const float angle = 0.6f * static_cast<float>(i);
            const Engine::Vector3 at(14.0f * std::sin(angle), 0.0f, 14.0f * std::cos(angle));
            auto* pool = i < Melee ? spawns.MeleeEnemyPool.Get() : spawns.ShooterEnemyPool.Get();
            if (Engine::GameObject* enemy = pool->Spawn(at, Engine::Quat::Identity()))
                if (i < Ragdolls) thrown.push_back(enemy->GetComponent<QX::EnemyMove>());
        }
        // Spawn-in done, everyone under way, before the first throw.
        for (int i = 0; i < 240; ++i) Step();
        for (QX::EnemyMove* move : thrown) move->KnockOver();
        Throw();
        // Half a minute of play before the measure, so every shot of the shooters' pools has flown
        // once and every limb collider been switched on: what is left is the steady frame.
        for (int i = 0; i < WarmUpFrames; ++i) Step();
    }

    // The player walks a circle of 8 m at 3 m/s, a little faster than the enemies fly.
    void Step() {
        const float angle = 3.0f / 8.0f * Frame * static_cast<float>(frame++);
        arena.player->GetTransform().SetPosition(Engine::Vector3(8.0f * std::sin(angle), 0.0f, -12.0f + 8.0f * std::cos(angle)));
        world.Step(Frame);
        if (frame % RethrowFrames == 0) Throw();
    }

    void Throw() {
        for (QX::EnemyMove* move : thrown) {
            auto* init = move->GetComponent<Orthelle::Prototype::EnemyInitializer>();
            init->ApplyForce(move->RootBone->GetComponent<Engine::Rigidbody>(), Engine::Vector3(3.0f, 40.0f, 0.0f),
                             Engine::ForceMode::Impulse);
        }
    }

    int Living() const { return static_cast<int>(QX::QXManager::Instance()->Enemies().size()); }
};

// The CPU time of this thread, so a loaded machine does not inflate the side measurements.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

void BM_ArenaPeakFrame(benchmark::State& state) {
    ArenaPeak peak;
    std::uint64_t allocations = 0;
    std::uint64_t allocatingFrames = 0;
    std::uint64_t heapBlocks = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        peak.Step();
        allocations += scope.Allocations();
        allocatingFrames += scope.Allocations() > 0 ? 1 : 0;
        heapBlocks += scope.HeapBlocks();
    }
    // Every block from the C heap, operator new's own included: what the physics library takes
    // through its own allocator is the rest.
    state.counters["heapBlocks"] = benchmark::Counter(static_cast<double>(heapBlocks), benchmark::Counter::kAvgIterations);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["allocFrames"] =
        benchmark::Counter(static_cast<double>(allocatingFrames), benchmark::Counter::kAvgIterations);
    state.counters["living"] = peak.Living();

    // The same scene's physics step and navigation step, each on its own.
    auto& physics = peak.world.GetSubsystem<Engine::PhysicsWorld>();
    auto& navigation = peak.world.GetSubsystem<Engine::NavMesh>();
    constexpr int Samples = 300;
    const double physicsStart = ThreadSeconds();
    for (int i = 0; i < Samples; ++i) physics.Simulate(peak.world, 0.02f);
    const double physicsStep = (ThreadSeconds() - physicsStart) / Samples;
    const double navigationStart = ThreadSeconds();
    for (int i = 0; i < Samples; ++i) navigation.Animate(peak.world, Frame);
    const double navigationStep = (ThreadSeconds() - navigationStart) / Samples;
    state.counters["physicsStep_us"] = physicsStep * 1e6;
    state.counters["navStep_us"] = navigationStep * 1e6;
}
BENCHMARK(BM_ArenaPeakFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
