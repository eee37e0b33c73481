// Events at scale: subscribing many handlers (the goal is linear cost), and the heap allocations of a
// steady frame whose physics contacts go through scene-bound relays (the goal is none).
#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

#include "bench/AllocationScope.h"
#include "bench/FrameProbes.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "framework/blocks/InteractionEvents.h"

namespace {

struct Subscriber {
    int sum = 0;
    void OnValue(int v) { sum += v; }
};

using Bench::ThreadSeconds;

// Adds one handler per subscriber to a fresh event and returns the processor time it took.
double Subscribe(std::vector<Subscriber>& subscribers) {
    const double start = ThreadSeconds();
    Engine::Event<int> event;
    for (auto& s : subscribers) event += Engine::Delegate<int>::Bind<&Subscriber::OnValue>(&s);
    benchmark::DoNotOptimize(event.IsEmpty());
    return ThreadSeconds() - start;
}

void BM_SubscribeHandlers(benchmark::State& state) {
    std::vector<Subscriber> subscribers(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) Subscribe(subscribers);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SubscribeHandlers)->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond);

// Both sizes in turn in one loop; "ratio" is the time for 40,000 over the time for 10,000 (4 when
// subscribing is linear; the goal is at most 4.5).
void BM_SubscribeLinearity(benchmark::State& state) {
    std::vector<Subscriber> small(10000), large(40000);
    double smallTime = 0.0, largeTime = 0.0;
    for (auto _ : state) {
        smallTime += Subscribe(small);
        largeTime += Subscribe(large);
    }
    state.counters["ratio"] = largeTime / smallTime;
}
BENCHMARK(BM_SubscribeLinearity)->Unit(benchmark::kMillisecond);

// 50 boxes resting on a floor, each with a contact relay whose contact-stay event has a listener, as
// scene content binds them.
void BM_FrameWithContactStayRelays(benchmark::State& state) {
    Engine::Log::Clear();
    Engine::World world;
    world.GetSubsystem<Engine::PhysicsWorld>();
    Engine::GameObject& floor = world.CreateGameObject("Floor");
    floor.GetTransform().SetPosition(Engine::Vector3(0, -0.5f, 0));
    floor.AddComponent<Engine::BoxCollider>().SetSize(Engine::Vector3(100, 1, 100));
    int stays = 0;
    for (int i = 0; i < 50; ++i) {
        Engine::GameObject& box = world.CreateGameObject("Box");
        box.GetTransform().SetPosition(Engine::Vector3(2.0f * static_cast<float>(i % 10), 0.5f, 2.0f * static_cast<float>(i / 10)));
        box.AddComponent<Engine::BoxCollider>();
        box.AddComponent<Engine::Rigidbody>();
        auto& relay = box.AddComponent<QuorvexVR::Application::Game::InteractionEvents>();
        relay.OnContactStayEvent().AddListener([&stays](const Engine::Collision&) { ++stays; });
    }
    world.RunFrames(120);
    std::uint64_t allocations = 0;
    const int staysBefore = stays;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        world.Step();
        allocations += scope.Allocations();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["stays/frame"] = static_cast<double>(stays - staysBefore) / frames;
}
BENCHMARK(BM_FrameWithContactStayRelays)->Unit(benchmark::kMicrosecond);

}  // namespace
