// The car episode's test track with the player's car and eight enemy cars lapping its circuit.
//
// BM_CorvaneCircuitFrame: a steady frame of the track (60 frames a second, physics at 50 steps a
// second), every car driving: the wheel model's rays, springs and tyres, the car models, the enemy
// drivers with their trees, sensors, route trackers and gun aiming, the tyre marks of the rear wheels
// and the zones. Reports the heap allocations per frame (operator new) and the C heap blocks (Bullet's
// own included), and the laps the slowest enemy has driven; fails unless the eight enemy cars are in
// the race both as the measure starts and as it ends. Run it beside BM_ArenaPeakFrame/1, the usual
// baseline, and beside BM_CorvaneCircuitBulletAlone.
//
// BM_CorvaneCircuitBulletAlone: the same bodies (nine car bodies on the ground, the ground, the
// barriers and the pillar) stepped by Bullet alone at the same rate, as many steps a frame as the
// engine's fixed-step clock gives the frame, each car body casting its four wheel rays every step.
// BM_CorvaneCircuitFrame's time over this one's, in the same run, is what the car level costs beyond
// the physics library doing the same bodies' work.
//
// BM_CorvaneCircuitFiringFrame: the same steady frame with the player's machine gun and cannon both
// firing all the time (the barrels' rays, flashes and impacts, the hit ray, the spin and sound, a
// shell from its pool every fire rate with its reload ring): "ratio" is its mean frame time over the
// same world's quiet frames just before the firing starts. "allocs" counts the heap allocations per
// firing frame; "kills" the manager's gun and ram kills (each counted with its multiplier) that the
// two weapons scored. A car killed on the test track starts a fresh life at once and drives on: the
// eight must be in the race as the measure starts and as it ends.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/FrameProbes.h"
#include "bench/SteadyState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/Random.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/car/input/CorvaneGazeHandler.h"
#include "episodes/corvane/content/TestTrack.h"
#include "framework/blocks/PhysicalProjectileEmitter.h"
#include "framework/blocks/Pool.h"
#include "episodes/corvane/waypointsystem/WaypointProgressTracker.h"
#include "tests/common/support/GameClocks.h"

namespace {

using Corvane::Content::TestTrack;

constexpr float Frame = 1.0f / 60.0f;
constexpr float PhysicsStep = 0.02f;
// Two laps, so every car has passed every zone twice: the routine frames of the easings the zones
// start and the pools of tyre marks have reached the most they need at once.
constexpr int WarmUpFrames = 80 * 60;

struct Circuit {
    Engine::World world;
    Corvane::Content::TestTrackTuning tuning;
    TestTrack::Track track;

    Circuit() {
        Engine::Log::Clear();
        Engine::Random::InitState(Engine::Random::DefaultSeed);
        world.GetRegistry().Register(TestTrack::SceneName, [this](Engine::Scene& scene) {
            CommonTest::BuildGameClocks(scene);
            track = TestTrack::Build(scene, tuning);
        });
        world.GetSceneManager().LoadScene(TestTrack::SceneName);
        for (int i = 0; i < WarmUpFrames; ++i) world.Step(Frame);
    }
};

// The same bodies on Bullet alone: the ground, barriers and pillar as static boxes, nine awake car
// bodies resting on the ground, and four rays down from each car's wheel mounts every step.
struct BulletCircuit {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> cars;
    Corvane::Content::CarTuning car;

    btRigidBody& Add(const btVector3& halfExtents, const btVector3& at, float mass) {
        shapes.push_back(std::make_unique<btBoxShape>(halfExtents));
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shapes.back()->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes.back().get(), inertia);
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return *bodies.back();
    }

    explicit BulletCircuit(const Corvane::Content::TestTrackTuning& tuning) : car(tuning.car) {
        world.setGravity(btVector3(0, -9.81f, 0));
        const float across = 2.0f * tuning.radius + 4.0f * tuning.width;
        const float along = tuning.straight + 2.0f * tuning.radius + 4.0f * tuning.width;
        const float end = tuning.straight / 2.0f + tuning.radius + tuning.width;
        Add(btVector3(across / 2, 0.5f, along / 2), btVector3(0, -0.5f, 0), 0);
        Add(btVector3(across / 2, 1, 0.5f), btVector3(0, 1, end), 0);
        Add(btVector3(across / 2, 1, 0.5f), btVector3(0, 1, -end), 0);
        Add(btVector3(1.75f, 1, 1), btVector3(-tuning.radius - 5.25f, 1, 0), 0);
        const btVector3 half(car.bodySize.x / 2, car.bodySize.y / 2, car.bodySize.z / 2);
        for (int k = 0; k <= tuning.enemies; ++k) {
            btRigidBody& body = Add(half, btVector3(tuning.radius, half.y(), -60.0f + 12.0f * static_cast<float>(k)), car.mass);
            body.setSleepingThresholds(0, 0);
            cars.push_back(&body);
        }
        for (int i = 0; i < 50; ++i) Step();
    }
    ~BulletCircuit() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    void Step() {
        const btVector3 mounts[4] = {{-car.halfTrack, 0, car.halfBase}, {car.halfTrack, 0, car.halfBase},
                                     {-car.halfTrack, 0, -car.halfBase}, {car.halfTrack, 0, -car.halfBase}};
        for (btRigidBody* body : cars)
            for (const btVector3& mount : mounts) {
                const btVector3 from = body->getWorldTransform() * mount;
                const btVector3 to = from - btVector3(0, car.wheelDrop + car.suspensionDistance + car.wheelRadius, 0);
                btCollisionWorld::ClosestRayResultCallback hit(from, to);
                world.rayTest(from, to, hit);
            }
        world.stepSimulation(PhysicsStep, 0, PhysicsStep);
    }
};

// The enemy cars still in the race.
std::size_t Racing(const Circuit& circuit) {
    std::size_t racing = 0;
    for (const auto& enemy : circuit.track.enemies) racing += enemy.car.root->ActiveInHierarchy() ? 1 : 0;
    return racing;
}

void BM_CorvaneCircuitFrame(benchmark::State& state) {
    Circuit circuit;
    Bench::FrameHeapUse heap;
    Bench::SteadyState steady;
    steady.Holds("enemies", static_cast<std::size_t>(circuit.tuning.enemies), [&] { return Racing(circuit); });
    for (auto _ : state) heap.Count([&] { circuit.world.Step(Frame); });
    steady.Check(state);
    float leastProgress = 1e9f;
    for (const auto& enemy : circuit.track.enemies) leastProgress = std::min(leastProgress, enemy.tracker->ProgressDistance());
    heap.ReportSteady(state);
    state.counters["laps"] = leastProgress / circuit.track.circuit->Length();
}
BENCHMARK(BM_CorvaneCircuitFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

void BM_CorvaneCircuitBulletAlone(benchmark::State& state) {
    const Corvane::Content::TestTrackTuning tuning;
    BulletCircuit bullet(tuning);
    double stepsDue = 0.0;
    std::uint64_t steps = 0;
    for (auto _ : state) {
        // The physics steps this frame holds, as the engine's fixed-step clock counts them.
        for (stepsDue += Frame / PhysicsStep; stepsDue >= 1.0; stepsDue -= 1.0) {
            bullet.Step();
            ++steps;
        }
    }
    state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
    state.counters["cars"] = static_cast<double>(bullet.cars.size());
}
BENCHMARK(BM_CorvaneCircuitBulletAlone)->Unit(benchmark::kMicrosecond)->Iterations(3600);

void BM_CorvaneCircuitFiringFrame(benchmark::State& state) {
    Circuit circuit;
    using Clock = std::chrono::steady_clock;
    constexpr int QuietFrames = 1800;
    const auto q0 = Clock::now();
    for (int i = 0; i < QuietFrames; ++i) circuit.world.Step(Frame);
    const double quietMean = std::chrono::duration<double>(Clock::now() - q0).count() / QuietFrames;

    Corvane::Content::WeaponContent::Weapons& weapons = circuit.track.weapons;
    weapons.machineGun->StartFiring();
    weapons.cannon->ContinuousFiringNoCoolDown();
    // Long enough for every pool to have handed out and taken back its members.
    for (int i = 0; i < 10 * 60; ++i) circuit.world.Step(Frame);
    Clock::duration firingTime{};
    Bench::FrameHeapUse heap;
    Bench::SteadyState steady;
    steady.Holds("enemies", static_cast<std::size_t>(circuit.tuning.enemies), [&] { return Racing(circuit); });
    for (auto _ : state) {
        const auto t0 = Clock::now();
        heap.Count([&] { circuit.world.Step(Frame); });
        firingTime += Clock::now() - t0;
    }
    steady.Check(state);
    const double firingMean = std::chrono::duration<double>(firingTime).count() / static_cast<double>(state.iterations());
    state.counters["ratio"] = firingMean / quietMean;
    heap.ReportSteady(state);
    state.counters["firing"] = weapons.machineGun->IsFiring() && weapons.cannon->LockContinuousFire ? 1 : 0;
    state.counters["kills"] = circuit.track.manager->GunKills() + circuit.track.manager->RamKills();
}
BENCHMARK(BM_CorvaneCircuitFiringFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
