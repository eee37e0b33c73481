// One flock of the turret level's drones following its target, at 64, 128 and 256 drones.
//
// BM_HalvekFlockSteering/n: one physics step of the flock's steering as the drones run it, every
// drone in turn (the flock's packed positions and velocities read from the drones, then each drone's
// step: cohesion, separation and velocity matching over every pair, pursuit and arrival, the capped
// velocity written to its body, the smoothed turn), beside, in the same iterations, a plain loop that
// runs the drones' own steering arithmetic (Halvek::FlockKernel) over the same pairs from packed
// arrays of positions, velocities and rotations (the limit). The time is the steering's; "plainNs" the plain loop's, "ratio" the median
// over the iterations of the first over the second, "medianUs" the median time of a step, "nsPerPair" the steering's time over n x (n - 1), "allocs" heap allocations per
// step (operator new).
//
// BM_HalvekFlockFrame/n: a whole frame of one physics step with the same flock (the steering in its
// routines, each drone's forward ray, the physics step of n bodies), with the plain loop beside it
// again ("ratio"), and the allocations per frame, operator new's and every block from the C heap; it
// fails unless the n drones are in the flock as the measure starts and as it ends.
//
// The flock has flown for a while before the measure (created one drone a step, then 250 steps), so
// its drones have gathered round the target as in play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/AllocationScope.h"
#include "bench/SteadyState.h"
#include "common/content/SceneLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/DroneMovement.h"
#include "episodes/halvek/FlockKernel.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/SwarmController.h"
#include "episodes/halvek/content/DroneContent.h"
#include "episodes/halvek/content/HalvekScene.h"
#include "episodes/halvek/content/PoolContent.h"
#include "tests/common/support/GameClocks.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Halvek::Content::HalvekScene;

constexpr double Step = 0.02;
constexpr int SettleSteps = 250;

// Flocks of the given sizes in one world with the game's clocks, each with a still target of its own
// 20 m from the others'.
struct Flock {
    Engine::World world;
    std::vector<Halvek::SwarmController*> controllers;
    std::vector<Engine::GameObject*> targets;
    std::vector<std::shared_ptr<Halvek::GroupConfiguration>> groups;
    Halvek::SwarmController* controller = nullptr;
    Engine::GameObject* target = nullptr;
    std::shared_ptr<Halvek::GroupConfiguration> group;

    explicit Flock(std::vector<int> sizes) {
        Engine::Log::Clear();
        Engine::Random::InitState(Engine::Random::DefaultSeed);
        world.GetRegistry().Register("HalvekFlockBench", [&](Engine::Scene& scene) { Build(scene, sizes); });
        world.GetSceneManager().LoadScene("HalvekFlockBench");
        world.Step(Step);
        for (std::size_t i = 0; i < sizes.size(); ++i) controllers[i]->Init(groups[i]);
        const int largest = *std::max_element(sizes.begin(), sizes.end());
        for (int i = 0; i < largest + SettleSteps; ++i) world.Step(Step);
        controller = controllers.front();
        target = targets.front();
        group = groups.front();
    }
    explicit Flock(int drones) : Flock(std::vector<int>{drones}) {}

    void Build(Engine::Scene& scene, const std::vector<int>& sizes) {
        CommonTest::BuildGameClocks(scene);
        Engine::GameObject& gameplay = scene.CreateGameObject("Gameplay");
        gameplay.AddComponent<Engine::Timeline>().SetGlobalClockKey(HalvekScene::LevelClock);
        auto& hub = gameplay.AddComponent<Halvek::HalvekGameplayManager>();
        hub.TimelineWatch.Reset(&gameplay);
        Engine::GameObject& pools = gameplay.CreateChild("Pools");
        Engine::GameObject& drone =
            Halvek::Content::DroneContent::DroneTemplate(pools, "Drone", Halvek::Content::DroneContent::SetUpLayers(scene));
        int total = 0;
        for (int size : sizes) total += size;
        hub.DronePool.Reset(&Halvek::Content::PoolContent::MakePool(pools, "Drone", drone, total));
        const int environment = Common::Content::SceneLayers::Ensure(scene.GetWorld(), HalvekScene::EnvironmentLayer);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const Vector3 place(20.0f * static_cast<float>(i), 3.0f, 8.0f);
            controllers.push_back(&scene.CreateGameObject("Flock").AddComponent<Halvek::SwarmController>());
            Engine::GameObject& still = scene.CreateGameObject("Target");
            still.GetTransform().SetPosition(place);
            auto& body = still.AddComponent<Engine::Rigidbody>();
            body.SetUseGravity(false);
            body.SetIsKinematic(true);
            targets.push_back(&still);
            Engine::GameObject& spawn = scene.CreateGameObject("Spawn");
            spawn.GetTransform().SetPosition(place + Vector3(0.0f, 0.0f, 6.0f));
            auto definition = std::make_shared<Halvek::GroupConfiguration>();
            definition->GroupID = "Bench";
            definition->Target.Reset(&still);
            definition->Template.Reset(drone.GetComponent<Halvek::DroneMovement>());
            definition->SpawnPoint.Reset(&spawn);
            definition->InitialGroupCount = sizes[i];
            definition->MovementConfig =
                Halvek::Content::DroneContent::Flying(1u << static_cast<unsigned>(environment));
            groups.push_back(definition);
        }
    }

    const Halvek::SwarmController::Members& Members() const { return controller->ActiveDrones(); }
};

// The drones' own steering arithmetic on arrays and nothing else: what the steering would cost with
// no objects, bodies or components around it.
struct PlainFlock {
    std::vector<Vector3> positions, velocities;
    std::vector<float> radii;
    std::vector<Quaternion> rotations;
    std::vector<Vector3> samples;  // a ring of SmoothingSamples a drone
    std::vector<std::size_t> sampleHeads, sampleCounts;
    Halvek::FlockKernel::Target target;
    Halvek::MovementConfiguration config;
    float facing = 0.0f, dt = static_cast<float>(Step);
    std::size_t window = 1;

    explicit PlainFlock(const Flock& flock) {
        const auto& members = flock.Members();
        positions = members.positions;
        velocities = members.velocities;
        radii = members.radii;
        for (const auto& drone : members.drones) rotations.push_back(drone->GetTransform().Rotation());
        config = flock.group->MovementConfig;
        window = static_cast<std::size_t>(std::max(1, config.BasicMovement.SmoothingSamples));
        samples.assign(positions.size() * window, Vector3(0.0f));
        sampleHeads.assign(positions.size(), 0);
        sampleCounts.assign(positions.size(), 0);
        target.position = flock.target->GetTransform().Position();
        facing = std::cos(config.FlockingChar.FacingCosine * Engine::Mathf::Deg2Rad);
    }

    void StepAll() {
        const auto& basic = config.BasicMovement;
        const std::size_t n = positions.size();
        const Halvek::FlockKernel::Packed flock{positions.data(), velocities.data(), radii.data(), n};
        for (std::size_t i = 0; i < n; ++i) {
            Halvek::FlockKernel::Drone drone;
            drone.slot = i;
            drone.position = positions[i];
            drone.forward = Engine::Quat::Rotate(rotations[i], Vector3(0.0f, 0.0f, 1.0f));
            drone.velocity = velocities[i];
            drone.radius = radii[i];
            drone.facing = facing;
            const Vector3 acceleration = Halvek::FlockKernel::FollowAcceleration(flock, drone, &target, config);
            const Vector3 velocity = Halvek::FlockKernel::Steered(drone.velocity, acceleration, dt, basic.MaxVelocity);
            velocities[i] = velocity;
            const Vector3 direction = Halvek::FlockKernel::Smoothed(&samples[i * window], window, sampleHeads[i],
                                                                    sampleCounts[i], window, velocity);
            if (const auto turned = Halvek::FlockKernel::Turned(rotations[i], direction, dt * basic.TurnSpeed))
                rotations[i] = *turned;
        }
    }
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// The machine is shared: the median of the iterations' own figures is what a busy neighbour moves least.
double MedianRatio(std::vector<double>& ratios) {
    if (ratios.empty()) return 0.0;
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
    return ratios[ratios.size() / 2];
}

void BM_HalvekFlockSteering(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Flock flock(n);
    PlainFlock plain(flock);
    std::vector<Halvek::DroneMovement*> drones;
    for (const auto& drone : flock.Members().drones) drones.push_back(drone.Get());
    if (static_cast<int>(drones.size()) != n) state.SkipWithError("the flock did not fill");
    double steering = 0.0, baseline = 0.0;
    std::vector<double> ratios, times;
    ratios.reserve(static_cast<std::size_t>(state.max_iterations));
    times.reserve(static_cast<std::size_t>(state.max_iterations));
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        Bench::AllocationScope scope;
        flock.controller->Refresh();
        for (Halvek::DroneMovement* drone : drones) drone->FollowFlockStep();
        allocations += scope.Allocations();
        const auto mid = Clock::now();
        plain.StepAll();
        const auto end = Clock::now();
        steering += Seconds(start, mid);
        baseline += Seconds(mid, end);
        ratios.push_back(Seconds(start, mid) / Seconds(mid, end));
        times.push_back(Seconds(start, mid) * 1e6);
        state.SetIterationTime(Seconds(start, mid));
        benchmark::DoNotOptimize(plain.velocities.data());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["plainNs"] = baseline / iterations * 1e9;
    state.counters["ratio"] = MedianRatio(ratios);
    state.counters["medianUs"] = MedianRatio(times);
    state.counters["nsPerPair"] = steering / iterations * 1e9 / (static_cast<double>(n) * (n - 1));
    state.counters["allocs"] = static_cast<double>(allocations) / iterations;
}

void BM_HalvekFlockFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Flock flock(n);
    PlainFlock plain(flock);
    double frames = 0.0, baseline = 0.0;
    std::vector<double> ratios;
    ratios.reserve(static_cast<std::size_t>(state.max_iterations));
    std::uint64_t allocations = 0, heapBlocks = 0;
    Bench::SteadyState steady;
    steady.Holds("drones", static_cast<std::size_t>(n), [&] { return flock.Members().Size(); });
    for (auto _ : state) {
        const auto start = Clock::now();
        Bench::AllocationScope scope;
        flock.world.Step(Step);
        allocations += scope.Allocations();
        heapBlocks += scope.HeapBlocks();
        const auto mid = Clock::now();
        plain.StepAll();
        const auto end = Clock::now();
        frames += Seconds(start, mid);
        baseline += Seconds(mid, end);
        ratios.push_back(Seconds(start, mid) / Seconds(mid, end));
        state.SetIterationTime(Seconds(start, mid));
        benchmark::DoNotOptimize(plain.velocities.data());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["frameNs"] = frames / iterations * 1e9;
    state.counters["plainNs"] = baseline / iterations * 1e9;
    state.counters["ratio"] = MedianRatio(ratios);
    state.counters["allocs"] = static_cast<double>(allocations) / iterations;
    state.counters["heapBlocks"] = static_cast<double>(heapBlocks) / iterations;
    steady.Check(state);
}

}  // namespace

BENCHMARK(BM_HalvekFlockSteering)->Arg(64)->Arg(128)->Arg(256)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_HalvekFlockFrame)->Arg(64)->Arg(128)->Arg(256)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1000);
