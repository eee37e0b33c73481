// Many navigation agents crossing an arena-sized floor around a central tower: time per frame and heap
// allocations per steady frame (the goal is none). Agents are re-sent every half second, as enemies
// re-path when the player moves.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

using Engine::Vector3;

void Block(Engine::Scene& scene, const Vector3& centre, const Vector3& size, Engine::NavMeshSourceKind kind) {
    Engine::GameObject& o = scene.CreateGameObject("Block");
    o.GetTransform().SetPosition(centre);
    o.AddComponent<Engine::BoxCollider>().SetSize(size);
    o.AddComponent<Engine::NavMeshSource>(kind);
}

struct Arena {
    Engine::World world;
    std::vector<Engine::NavMeshAgent*> agents;
    int frame = 0;

    explicit Arena(int count) {
        Engine::Log::Clear();
        world.GetRegistry().Register("Arena", [count](Engine::Scene& scene) {
            Block(scene, Vector3(3, -0.5f, -6), Vector3(84, 1, 132), Engine::NavMeshSourceKind::Walkable);
            Block(scene, Vector3(0, 5, 0), Vector3(6, 10, 6), Engine::NavMeshSourceKind::Obstacle);
            for (int i = 0; i < 4; ++i)
                Block(scene, Vector3(-20.0f + 13.0f * i, 1, 15), Vector3(4, 2, 1), Engine::NavMeshSourceKind::Obstacle);
            scene.CreateGameObject("Navigation").AddComponent<Engine::NavMeshSurface>();
            for (int i = 0; i < count; ++i) {
                Engine::GameObject& enemy = scene.CreateGameObject("Enemy" + std::to_string(i));
                enemy.GetTransform().SetPosition(Vector3(-30.0f + 2.5f * static_cast<float>(i % 24), 0, 40.0f - 3.0f * (i / 24)));
                auto& agent = enemy.AddComponent<Engine::NavMeshAgent>();
                agent.speed = 2.0f;
                agent.stoppingDistance = 1.0f;
                agent.updatePosition = false;
            }
        });
        world.GetSceneManager().LoadScene("Arena");
        world.FindObjectsOfType(agents);
        for (int i = 0; i < 120; ++i) Frame();
    }

    void Frame() {
        if (frame % 30 == 0) {
            // The player walks round the tower; the enemies follow.
            const int leg = (frame / 30) % 4;
            const Vector3 target(leg < 2 ? 6.0f : -6.0f, 0, (leg % 2) ? 6.0f : -6.0f);
            for (auto* agent : agents) agent->SetDestination(target);
        }
        world.Step();
        for (auto* agent : agents) agent->GetTransform().SetPosition(agent->NextPosition());
        ++frame;
    }
};

void BM_NavigationFrame(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        arena.Frame();
        allocations += scope.Allocations();
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavigationFrame)->Arg(14)->Arg(64)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_NavigationMeshBuild(benchmark::State& state) {
    for (auto _ : state) {
        Arena arena(0);
        benchmark::DoNotOptimize(arena.world.GetSubsystem<Engine::NavMesh>().PolygonCount());
    }
}
BENCHMARK(BM_NavigationMeshBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
