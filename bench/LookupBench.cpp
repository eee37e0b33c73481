// Look-ups by type: FindObjectsOfType<T> finding ten components in worlds of growing size (the goal:
// flat in the world's size), and GetComponent<T> on an object of eight components whose classes
// come from one four-deep tree, when the last one answers and when none does.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

// Four deep below Component, three branches.
struct Tree0 : Engine::Component {};
struct TreeA1 : Tree0 {};
struct TreeA2 : TreeA1 {};
struct TreeA3 : TreeA2 {};
struct TreeB1 : Tree0 {};
struct TreeB2 : TreeB1 {};
struct TreeB3 : TreeB2 {};
struct TreeC1 : Tree0 {};
struct TreeC2 : TreeC1 {};
struct TreeC3 : TreeC2 {};

struct Filler : Engine::Component {};
struct Sought : Engine::Component {};

// Objects in groups of a root and nine children, every one with a component; ten of them, spread
// through the world, carry the sought one too.
void BM_FindObjectsOfTypeTenMatches(benchmark::State& state) {
    Engine::Log::Clear();
    Engine::World world;
    const int count = static_cast<int>(state.range(0));
    const int every = count / 10;
    Engine::GameObject* root = nullptr;
    for (int i = 0; i < count; ++i) {
        Engine::GameObject& o = i % 10 == 0 ? world.CreateGameObject("group") : root->CreateChild("member");
        if (i % 10 == 0) root = &o;
        if (i % 2) {
            o.AddComponent<Filler>();
        } else {
            o.AddComponent<TreeB2>();
        }
        if (i % every == every / 2) o.AddComponent<Sought>();
    }
    world.RunFrames(2);
    std::vector<Sought*> found;
    found.reserve(16);
    for (auto _ : state) {
        found.clear();
        world.FindObjectsOfType<Sought>(found);
        benchmark::DoNotOptimize(found.data());
    }
    if (found.size() != 10) state.SkipWithError("the look-up did not find the ten");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindObjectsOfTypeTenMatches)->Arg(1000)->Arg(10000)->Arg(100000);

template <class T>
void GetComponentOnEight(benchmark::State& state, bool expectFound) {
    Engine::Log::Clear();
    Engine::World world;
    Engine::GameObject& o = world.CreateGameObject("eight");
    o.AddComponent<TreeA1>();
    o.AddComponent<TreeA2>();
    o.AddComponent<TreeA3>();
    o.AddComponent<TreeB1>();
    o.AddComponent<TreeB2>();
    o.AddComponent<TreeB3>();
    o.AddComponent<TreeC1>();
    o.AddComponent<TreeC2>();
    world.Step();
    T* found = nullptr;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&o);
        found = o.GetComponent<T>();
        benchmark::DoNotOptimize(found);
    }
    if ((found != nullptr) != expectFound) state.SkipWithError("the wrong answer");
}

// Only the last of the eight is a TreeC2.
void BM_GetComponentHitOnEight(benchmark::State& state) { GetComponentOnEight<TreeC2>(state, true); }
BENCHMARK(BM_GetComponentHitOnEight);

// None is a TreeC3, the deepest class of the tree.
void BM_GetComponentMissOnEight(benchmark::State& state) { GetComponentOnEight<TreeC3>(state, false); }
BENCHMARK(BM_GetComponentMissOnEight);

}  // namespace
