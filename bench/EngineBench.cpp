// The engine core's per-frame costs: ticking components, destroying many objects at once, resuming
// routines, raising events, and the heap allocations of a steady frame (the goal is none).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

// Steps one frame per iteration and reports the heap allocations per frame.
void StepFramesCountingAllocations(Engine::World& world, benchmark::State& state) {
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        world.Step();
        allocations += scope.Allocations();
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

struct Ticker : Engine::Component {
    int ticks = 0;
    void Tick() override { ++ticks; }
};

// The same virtual call without the engine: the floor for a frame of ticking components.
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Tick() = 0;
};
struct PlainTicker : PlainBase {
    int ticks = 0;
    void Tick() override { ++ticks; }
};

void BM_FrameOfTickingComponents(benchmark::State& state) {
    Engine::Log::Clear();
    Engine::World world;
    for (int i = 0; i < state.range(0); ++i) world.CreateGameObject("t").AddComponent<Ticker>();
    world.RunFrames(2);
    StepFramesCountingAllocations(world, state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfTickingComponents)->Arg(1000)->Arg(10000);

void BM_PlainLoopOfVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < state.range(0); ++i) objects.push_back(std::make_unique<PlainTicker>());
    for (auto _ : state) {
        for (auto& o : objects) o->Tick();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainLoopOfVirtualCalls)->Arg(1000)->Arg(10000);

struct Marker : Engine::Component {};

// One frame that frees a quarter of the roots (every fourth, so removals fall all over the lists).
// Each object carries a component, so the frame also takes it out of the engine's component lists.
void BM_DestroyQuarterOfRoots(benchmark::State& state) {
    Engine::Log::Clear();
    const int count = static_cast<int>(state.range(0));
    std::vector<Engine::GameObject*> roots;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<Engine::World>();
        roots.clear();
        for (int i = 0; i < count; ++i) {
            Engine::GameObject& o = world->CreateGameObject("r");
            o.AddComponent<Marker>();
            roots.push_back(&o);
        }
        world->Step();
        state.ResumeTiming();
        for (int i = 0; i < count; i += 4) world->Destroy(*roots[static_cast<std::size_t>(i)]);
        world->Step();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count / 4);
}
BENCHMARK(BM_DestroyQuarterOfRoots)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

struct Looper : Engine::Component {
    Engine::Routine Forever() {
        for (;;) co_await Engine::NextFrame{};
    }
};

void BM_ThousandRoutinesResumedPerFrame(benchmark::State& state) {
    Engine::World world;
    auto& o = world.CreateGameObject("r");
    auto& looper = o.AddComponent<Looper>();
    for (int i = 0; i < 1000; ++i) looper.StartRoutine(looper.Forever());
    world.RunFrames(2);
    StepFramesCountingAllocations(world, state);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandRoutinesResumedPerFrame);

struct Subscriber {
    int sum = 0;
    void OnValue(int v) { sum += v; }
};

void BM_EventWithHundredSubscribers(benchmark::State& state) {
    Engine::Event<int> event;
    std::vector<Subscriber> subscribers(100);
    for (auto& s : subscribers) event += Engine::Delegate<int>::Bind<&Subscriber::OnValue>(&s);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        event.Raise(1);
        allocations += scope.Allocations();
    }
    state.counters["allocs/raise"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(subscribers[0].sum);
}
BENCHMARK(BM_EventWithHundredSubscribers);

}  // namespace
