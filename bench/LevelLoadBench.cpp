// Loading and unloading a level: the arena with its enemies, loaded as the game loads a level (an
// additive load that builds and activates the scene) and unloaded again (every OnDeactivate and
// OnTeardown, then the frees), frame by frame until each operation is done.
//
// BM_LevelLoadUnload: the level again and again in one world, as a run retries it or comes back to
// it. The baseline, in turn in the same loop, is a scene of the same shape (the same objects under
// the same parents, as many components on each) whose components are empty: "ratio" is the level's
// time over it, what the level's own components (colliders and bodies, the navigation mesh, pools,
// managers) cost beyond the objects. Reports heap allocations per load and unload too.
//
// BM_LevelLoadFirstAndSecond: the level's first load and unload in a fresh world, then its second in
// the same world, whose floor has not changed: the world keeps the navigation mesh it built from the
// floor, so the second takes that mesh instead of voxelising the floor again. Reports the processor
// time of each ("first_ms", "second_ms") and "secondOverFirst" (the goal is at most 0.2), and fails
// unless both loads end with the same navigation mesh.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationScope.h"
#include "bench/FrameProbes.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "tests/episodes/orthelle/support/StandaloneArena.h"

namespace {

struct Empty : Engine::Component {};

// The shape of a scene: each object's parent (an index before it, or -1 for a root) and its
// number of components, depth-first.
struct Shape {
    std::vector<int> parents;
    std::vector<int> components;
};

void Record(Engine::GameObject& o, int parent, Shape& shape) {
    const int index = static_cast<int>(shape.parents.size());
    shape.parents.push_back(parent);
    shape.components.push_back(static_cast<int>(o.Components().size()));
    for (Engine::GameObject* child : o.Children()) Record(*child, index, shape);
}

void BuildShape(Engine::Scene& scene, const Shape& shape) {
    std::vector<Engine::GameObject*> made;
    made.reserve(shape.parents.size());
    for (std::size_t i = 0; i < shape.parents.size(); ++i) {
        const int parent = shape.parents[i];
        Engine::GameObject& o = parent < 0 ? scene.CreateGameObject("Object")
                                           : made[static_cast<std::size_t>(parent)]->CreateChild("Object");
        for (int c = 0; c < shape.components[i]; ++c) o.AddComponent<Empty>();
        made.push_back(&o);
    }
}

// Loads the scene, runs frames until it is loaded, unloads it and runs frames until it is gone.
void LoadAndUnload(Engine::World& world, const std::string& name) {
    Engine::SceneManager& scenes = world.GetSceneManager();
    auto load = scenes.LoadSceneAsync(name);
    while (!load->IsDone()) world.Step();
    auto unload = scenes.UnloadSceneAsync(name);
    while (!unload->IsDone()) world.Step();
}

void BM_LevelLoadUnload(benchmark::State& state) {
    Engine::Log::Clear();
    Engine::World world;
    Shape shape;
    world.GetRegistry().Register("Level", [](Engine::Scene& scene) { OrthelleTest::BuildStandaloneArena(scene); });
    world.GetRegistry().Register("Plain", [&shape](Engine::Scene& scene) { BuildShape(scene, shape); });
    // An empty first scene stays loaded, so the level comes and goes as levels do.
    world.GetRegistry().Register("Boot", [](Engine::Scene&) {});
    world.GetSceneManager().LoadScene("Boot");
    {
        auto load = world.GetSceneManager().LoadSceneAsync("Level");
        while (!load->IsDone()) world.Step();
        for (Engine::GameObject* root : world.GetSceneManager().GetSceneByName("Level")->RootObjects())
            Record(*root, -1, shape);
        auto unload = world.GetSceneManager().UnloadSceneAsync("Level");
        while (!unload->IsDone()) world.Step();
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration levelTime{}, plainTime{};
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Bench::AllocationScope scope;
        LoadAndUnload(world, "Level");
        allocations += scope.Allocations();
        const auto t1 = Clock::now();
        LoadAndUnload(world, "Plain");
        const auto t2 = Clock::now();
        levelTime += t1 - t0;
        plainTime += t2 - t1;
        Engine::Log::Clear();
    }
    std::size_t components = 0;
    for (int c : shape.components) components += static_cast<std::size_t>(c);
    state.counters["ratio"] = static_cast<double>(levelTime.count()) / static_cast<double>(plainTime.count());
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["objects"] = static_cast<double>(shape.parents.size());
    state.counters["components"] = static_cast<double>(components);
    state.counters["level_ms"] = benchmark::Counter(std::chrono::duration<double, std::milli>(levelTime).count(),
                                                    benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelLoadUnload)->Unit(benchmark::kMillisecond);

// The first and the second load and unload of the level in a fresh world, timed apart.
void BM_LevelLoadFirstAndSecond(benchmark::State& state) {
    double first = 0.0, second = 0.0;
    bool same = true;
    for (auto _ : state) {
        Engine::Log::Clear();
        Engine::World world;
        std::vector<std::vector<Engine::Vector3>> polygons[2];
        world.GetRegistry().Register("Level", [](Engine::Scene& scene) { OrthelleTest::BuildStandaloneArena(scene); });
        world.GetRegistry().Register("Boot", [](Engine::Scene&) {});
        world.GetSceneManager().LoadScene("Boot");
        for (int load = 0; load < 2; ++load) {
            const double t0 = Bench::ThreadSeconds();
            Engine::SceneManager& scenes = world.GetSceneManager();
            auto loading = scenes.LoadSceneAsync("Level");
            while (!loading->IsDone()) world.Step();
            const double t1 = Bench::ThreadSeconds();
            polygons[load] = world.GetSubsystem<Engine::NavMesh>().Polygons();
            const double t2 = Bench::ThreadSeconds();
            auto unloading = scenes.UnloadSceneAsync("Level");
            while (!unloading->IsDone()) world.Step();
            const double t3 = Bench::ThreadSeconds();
            (load == 0 ? first : second) += (t1 - t0) + (t3 - t2);
        }
        same = same && !polygons[0].empty() && polygons[0] == polygons[1];
    }
    if (!same) state.SkipWithError("the second load's navigation mesh is not the first's");
    const double loads = static_cast<double>(state.iterations());
    state.counters["first_ms"] = 1e3 * first / loads;
    state.counters["second_ms"] = 1e3 * second / loads;
    state.counters["secondOverFirst"] = second / first;
}
BENCHMARK(BM_LevelLoadFirstAndSecond)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace
