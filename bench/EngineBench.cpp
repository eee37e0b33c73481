// The engine core's per-frame costs: ticking components, destroying many objects at once, resuming
// routines, raising events, and the heap allocations of a steady frame (the goal is none).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/AllocationScope.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

// The same virtual calls without the engine: the floor for a frame of ticking components. The classes
// have external linkage, so the compiler cannot know every class derived from the base and must call
// through each object's table; several classes come in turn, as the components of a scene do.
namespace PlainCalls {
struct Base {
    virtual ~Base() = default;
    virtual void Tick() = 0;
};
struct CountUp : Base {
    int ticks = 0;
    void Tick() override { ++ticks; }
};
struct CountDown : Base {
    int ticks = 0;
    void Tick() override { --ticks; }
};
struct Accumulate : Base {
    float sum = 0.0f;
    void Tick() override { sum += 0.5f; }
};
struct Flip : Base {
    bool on = false;
    void Tick() override { on = !on; }
};
// The i-th of objects of `classes` classes (1 to 4) in turn.
std::unique_ptr<Base> Make(int i, int classes) {
    switch (i % classes) {
    case 0: return std::make_unique<CountUp>();
    case 1: return std::make_unique<CountDown>();
    case 2: return std::make_unique<Accumulate>();
    default: return std::make_unique<Flip>();
    }
}
}  // namespace PlainCalls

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

// Components of the baseline's four classes, with the same hooks.
struct TickUp : Engine::Component {
    int ticks = 0;
    void Tick() override { ++ticks; }
};
struct TickDown : Engine::Component {
    int ticks = 0;
    void Tick() override { --ticks; }
};
struct TickSum : Engine::Component {
    float sum = 0.0f;
    void Tick() override { sum += 0.5f; }
};
struct TickFlip : Engine::Component {
    bool on = false;
    void Tick() override { on = !on; }
};
void AddTicker(Engine::GameObject& o, int i, int classes) {
    switch (i % classes) {
    case 0: o.AddComponent<TickUp>(); break;
    case 1: o.AddComponent<TickDown>(); break;
    case 2: o.AddComponent<TickSum>(); break;
    default: o.AddComponent<TickFlip>(); break;
    }
}


// BM_FrameOfTickingComponents/n/k against BM_PlainLoopOfVirtualCalls/n/k: n objects of k classes in
// turn, each with one hook a frame.
void BM_FrameOfTickingComponents(benchmark::State& state) {
    Engine::Log::Clear();
    Engine::World world;
    const int classes = static_cast<int>(state.range(1));
    for (int i = 0; i < state.range(0); ++i) AddTicker(world.CreateGameObject("t"), i, classes);
    world.RunFrames(2);
    StepFramesCountingAllocations(world, state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfTickingComponents)->ArgsProduct({{1000, 10000}, {1, 4}});

void BM_PlainLoopOfVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainCalls::Base>> objects;
    const int classes = static_cast<int>(state.range(1));
    for (int i = 0; i < state.range(0); ++i) objects.push_back(PlainCalls::Make(i, classes));
    for (auto _ : state) {
        for (auto& o : objects) o->Tick();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainLoopOfVirtualCalls)->ArgsProduct({{1000, 10000}, {1, 4}});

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
