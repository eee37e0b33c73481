// The physics layer's step and query costs against the same scene driven on Bullet directly, and the
// heap allocations of a steady step (the goal is none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/AllocationScope.h"
#include "bench/FrameProbes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float Step = 0.02f;
constexpr int WarmUpSteps = 50;
// The angular drag the engine's crates have by default.
constexpr float CrateAngularDrag = 0.05f;

// N unit crates resting on a floor in a square grid, kept awake so every step simulates them all.
Engine::Vector3 GridPosition(int i, int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    return Engine::Vector3(1.5f * static_cast<float>(i % side), 0.5f, 1.5f * static_cast<float>(i / side));
}

struct EngineScene {
    Engine::World world;
    Engine::PhysicsWorld& physics;
    template <class Decorate = void (*)(Engine::GameObject&)>
    explicit EngineScene(int count, Decorate decorate = [](Engine::GameObject&) {})
        : world(), physics(world.GetSubsystem<Engine::PhysicsWorld>()) {
        Engine::Log::Clear();
        Engine::GameObject& floor = world.CreateGameObject("Floor");
        floor.GetTransform().SetPosition(Engine::Vector3(0, -0.5f, 0));
        floor.AddComponent<Engine::BoxCollider>().SetSize(Engine::Vector3(200, 1, 200));
        for (int i = 0; i < count; ++i) {
            Engine::GameObject& crate = world.CreateGameObject("Crate");
            crate.GetTransform().SetPosition(GridPosition(i, count));
            crate.AddComponent<Engine::BoxCollider>();
            crate.AddComponent<Engine::Rigidbody>().SetSleepThreshold(0.0f);
            decorate(crate);
        }
        for (int i = 0; i < WarmUpSteps; ++i) physics.Simulate(world, Step);
    }
};

struct BulletScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape floorShape{btVector3(100, 0.5f, 100)};
    btBoxShape crateShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit BulletScene(int count) {
        world.setGravity(btVector3(0, -9.81f, 0));
        btRigidBody::btRigidBodyConstructionInfo floorInfo(0, nullptr, &floorShape);
        floorInfo.m_startWorldTransform.setOrigin(btVector3(0, -0.5f, 0));
        bodies.push_back(std::make_unique<btRigidBody>(floorInfo));
        world.addRigidBody(bodies.back().get());
        btVector3 inertia;
        crateShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < count; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &crateShape, inertia);
            const Engine::Vector3 p = GridPosition(i, count);
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            bodies.push_back(std::make_unique<btRigidBody>(info));
            bodies.back()->setSleepingThresholds(0, 0);
            // The engine's bodies default to an angular drag of 0.05; Bullet's own damping of the
            // same amount costs what its undamped step does (it damps every body every step).
            bodies.back()->setDamping(0, CrateAngularDrag);
            world.addRigidBody(bodies.back().get());
        }
        for (int i = 0; i < WarmUpSteps; ++i) world.stepSimulation(Step, 0, Step);
    }
    ~BulletScene() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
};

// Steps the scene once per iteration and reports the heap allocations per step.
void StepCountingAllocations(EngineScene& scene, benchmark::State& state) {
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        scene.physics.Simulate(scene.world, Step);
        allocations += scope.Allocations();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_PhysicsStepEngine(benchmark::State& state) {
    EngineScene scene(static_cast<int>(state.range(0)));
    StepCountingAllocations(scene, state);
}
BENCHMARK(BM_PhysicsStepEngine)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepBullet(benchmark::State& state) {
    BulletScene scene(static_cast<int>(state.range(0)));
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        scene.world.stepSimulation(Step, 0, Step);
        allocations += scope.Allocations();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStepBullet)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Both scenes stepped in turn in one loop, so a busy machine slows them alike; "ratio" is the time of
// a step through the engine over the time of the same step on Bullet alone, "cpuRatio" the same in
// this thread's processor time (what waiting for a processor does not blur). Bullet's own step (its
// profile zone) is timed in both: "bulletInside" is its step in the engine's world over its step
// alone, "layer" the engine's time outside Bullet's step over Bullet's step alone.
void BM_PhysicsStepOverhead(benchmark::State& state) {
    EngineScene engine(static_cast<int>(state.range(0)));
    BulletScene bullet(static_cast<int>(state.range(0)));
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, bulletTime{}, engineBulletTime{}, bareBulletTime{};
    double engineCpu = 0.0, bulletCpu = 0.0;
    Bench::BulletStepTimer stepTimer;
    for (auto _ : state) {
        const double c0 = Bench::ThreadSeconds();
        const auto t0 = Clock::now();
        const auto z0 = stepTimer.Total();
        engine.physics.Simulate(engine.world, Step);
        const auto t1 = Clock::now();
        const auto z1 = stepTimer.Total();
        const double c1 = Bench::ThreadSeconds();
        bullet.world.stepSimulation(Step, 0, Step);
        const auto t2 = Clock::now();
        engineCpu += c1 - c0;
        bulletCpu += Bench::ThreadSeconds() - c1;
        engineTime += t1 - t0;
        bulletTime += t2 - t1;
        engineBulletTime += z1 - z0;
        bareBulletTime += stepTimer.Total() - z1;
    }
    const auto ratio = [](Clock::duration x, Clock::duration y) {
        return static_cast<double>(x.count()) / static_cast<double>(y.count());
    };
    state.counters["ratio"] = ratio(engineTime, bulletTime);
    state.counters["cpuRatio"] = engineCpu / bulletCpu;
    state.counters["bulletInside"] = ratio(engineBulletTime, bareBulletTime);
    state.counters["layer"] = ratio(engineTime - engineBulletTime, bareBulletTime);
}
BENCHMARK(BM_PhysicsStepOverhead)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole engine frame holding one physics step, for the allocation count of a steady frame.
void BM_PhysicsFrameEngine(benchmark::State& state) {
    Engine::WorldSettings settings;
    settings.frameDelta = Step;
    settings.fixedDelta = Step;
    Engine::World world(settings);
    world.GetSubsystem<Engine::PhysicsWorld>();
    Engine::GameObject& floor = world.CreateGameObject("Floor");
    floor.GetTransform().SetPosition(Engine::Vector3(0, -0.5f, 0));
    floor.AddComponent<Engine::BoxCollider>().SetSize(Engine::Vector3(200, 1, 200));
    for (int i = 0; i < state.range(0); ++i) {
        Engine::GameObject& crate = world.CreateGameObject("Crate");
        crate.GetTransform().SetPosition(GridPosition(i, static_cast<int>(state.range(0))));
        crate.AddComponent<Engine::BoxCollider>();
        crate.AddComponent<Engine::Rigidbody>().SetSleepThreshold(0.0f);
    }
    world.RunFrames(WarmUpSteps);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        world.Step();
        allocations += scope.Allocations();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsFrameEngine)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 1,000 rays fanned over the crate grid, per iteration.
Engine::Vector3 RayDirection(int i) {
    const float a = 0.0061f * static_cast<float>(i);
    return Engine::Vector3(std::cos(a), -0.05f, std::sin(a));
}

void BM_Raycast1000Engine(benchmark::State& state) {
    EngineScene scene(1000);
    const Engine::Vector3 origin(-2.0f, 0.5f, -2.0f);
    int hits = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        for (int i = 0; i < 1000; ++i) hits += scene.physics.Raycast(origin, RayDirection(i), 100.0f).has_value();
        allocations += scope.Allocations();
    }
    benchmark::DoNotOptimize(hits);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Raycast1000Engine)->Unit(benchmark::kMicrosecond);

void BM_Raycast1000Bullet(benchmark::State& state) {
    BulletScene scene(1000);
    scene.world.updateAabbs();
    const btVector3 origin(-2.0f, 0.5f, -2.0f);
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const Engine::Vector3 d = RayDirection(i) * 100.0f;
            const btVector3 to = origin + btVector3(d.x, d.y, d.z);
            btCollisionWorld::ClosestRayResultCallback cb(origin, to);
            scene.world.rayTest(origin, to, cb);
            hits += cb.hasHit();
        }
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycast1000Bullet)->Unit(benchmark::kMicrosecond);

// 1,000 sphere casts fanned over the crate grid and 1,000 sphere overlaps spread over it, through the
// engine and on Bullet alone, in turn in one loop; "ratio" is the engine's time over Bullet's, and
// "cpuRatio" the same in this thread's processor time (what waiting for a processor does not blur).
// Bullet's own calls: a convex sweep keeping the closest hit, and a contact test of a sphere object
// listing each object it touches once.
Engine::Vector3 OverlapCentre(int i) {
    return Engine::Vector3(1.5f * static_cast<float>(i % 32) + 0.7f, 0.5f, 1.5f * static_cast<float>((i / 32) % 32) + 0.7f);
}
constexpr float CastRadius = 0.3f;
constexpr float OverlapRadius = 1.0f;

struct BulletOverlap : btCollisionWorld::ContactResultCallback {
    std::vector<const btCollisionObject*>& found;
    const btCollisionObject* probe;
    BulletOverlap(std::vector<const btCollisionObject*>& f, const btCollisionObject* p) : found(f), probe(p) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObject* o = w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
        if (std::find(found.begin(), found.end(), o) == found.end()) found.push_back(o);
        return 0;
    }
};

void BM_SphereCast1000(benchmark::State& state) {
    EngineScene engine(1000);
    BulletScene bullet(1000);
    bullet.world.updateAabbs();
    const Engine::Vector3 origin(-2.0f, 0.5f, -2.0f);
    btSphereShape sphere(CastRadius);
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, bulletTime{};
    int engineHits = 0, bulletHits = 0;
    std::uint64_t allocations = 0;
    double engineCpu = 0.0, bulletCpu = 0.0;
    for (auto _ : state) {
        const double c0 = Bench::ThreadSeconds();
        const auto t0 = Clock::now();
        Bench::AllocationScope scope;
        for (int i = 0; i < 1000; ++i)
            engineHits += engine.physics.SphereCast(origin, CastRadius, RayDirection(i), 100.0f).has_value();
        allocations += scope.Allocations();
        const auto t1 = Clock::now();
        const double c1 = Bench::ThreadSeconds();
        for (int i = 0; i < 1000; ++i) {
            const Engine::Vector3 d = RayDirection(i) * 100.0f;
            btTransform from, to;
            from.setIdentity();
            to.setIdentity();
            from.setOrigin(btVector3(origin.x, origin.y, origin.z));
            to.setOrigin(from.getOrigin() + btVector3(d.x, d.y, d.z));
            btCollisionWorld::ClosestConvexResultCallback cb(from.getOrigin(), to.getOrigin());
            bullet.world.convexSweepTest(&sphere, from, to, cb, 0);
            bulletHits += cb.hasHit();
        }
        const auto t2 = Clock::now();
        engineCpu += c1 - c0;
        bulletCpu += Bench::ThreadSeconds() - c1;
        engineTime += t1 - t0;
        bulletTime += t2 - t1;
    }
    benchmark::DoNotOptimize(engineHits + bulletHits);
    state.counters["ratio"] = static_cast<double>(engineTime.count()) / static_cast<double>(bulletTime.count());
    state.counters["cpuRatio"] = engineCpu / bulletCpu;
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["bullet_us"] = benchmark::Counter(std::chrono::duration<double, std::micro>(bulletTime).count(),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SphereCast1000)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere1000(benchmark::State& state) {
    EngineScene engine(1000);
    BulletScene bullet(1000);
    bullet.world.updateAabbs();
    btSphereShape sphere(OverlapRadius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    // Result lists kept from query to query, as a caller keeps its own: room for the most one finds.
    std::vector<Engine::Collider*> engineFound;
    std::vector<const btCollisionObject*> bulletFound;
    engineFound.reserve(64);
    bulletFound.reserve(64);
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, bulletTime{};
    std::size_t engineCount = 0, bulletCount = 0;
    std::uint64_t allocations = 0;
    double engineCpu = 0.0, bulletCpu = 0.0;
    for (auto _ : state) {
        const double c0 = Bench::ThreadSeconds();
        const auto t0 = Clock::now();
        Bench::AllocationScope scope;
        for (int i = 0; i < 1000; ++i)
            engineCount += static_cast<std::size_t>(engine.physics.OverlapSphere(OverlapCentre(i), OverlapRadius, engineFound));
        allocations += scope.Allocations();
        const auto t1 = Clock::now();
        const double c1 = Bench::ThreadSeconds();
        for (int i = 0; i < 1000; ++i) {
            const Engine::Vector3 c = OverlapCentre(i);
            probe.getWorldTransform().setOrigin(btVector3(c.x, c.y, c.z));
            bulletFound.clear();
            BulletOverlap cb(bulletFound, &probe);
            bullet.world.contactTest(&probe, cb);
            bulletCount += bulletFound.size();
        }
        const auto t2 = Clock::now();
        engineCpu += c1 - c0;
        bulletCpu += Bench::ThreadSeconds() - c1;
        engineTime += t1 - t0;
        bulletTime += t2 - t1;
    }
    benchmark::DoNotOptimize(engineCount + bulletCount);
    state.counters["ratio"] = static_cast<double>(engineTime.count()) / static_cast<double>(bulletTime.count());
    state.counters["cpuRatio"] = engineCpu / bulletCpu;
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["found"] = static_cast<double>(engineCount) / static_cast<double>(state.iterations());
    state.counters["bulletFound"] = static_cast<double>(bulletCount) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere1000)->Unit(benchmark::kMicrosecond);

// A listener on every crate: the contact-stay relay of a scene of resting boxes.
struct ContactStayCounter : Engine::Component {
    int stays = 0;
    void OnContactStay(const Engine::Collision& collision) override { stays += static_cast<int>(collision.Contacts().size()); }
};

void BM_PhysicsStepContactStay(benchmark::State& state) {
    EngineScene scene(static_cast<int>(state.range(0)),
                      [](Engine::GameObject& crate) { crate.AddComponent<ContactStayCounter>(); });
    StepCountingAllocations(scene, state);
}
BENCHMARK(BM_PhysicsStepContactStay)->Arg(50)->Unit(benchmark::kMicrosecond);

// A field of static colliders (a level's walls and props) and, apart from it, one kinematic crate and
// one object with no collider at all.
struct StaticField {
    Engine::World world;
    Engine::PhysicsWorld& physics;
    Engine::Transform* crate = nullptr;
    Engine::Transform* marker = nullptr;
    explicit StaticField(int count) : physics(world.GetSubsystem<Engine::PhysicsWorld>()) {
        Engine::Log::Clear();
        for (int i = 0; i < count; ++i) {
            Engine::GameObject& wall = world.CreateGameObject("Wall");
            wall.GetTransform().SetPosition(Engine::Vector3(2.0f * static_cast<float>(i % 128), 0.5f,
                                                            2.0f * static_cast<float>(i / 128)));
            wall.AddComponent<Engine::BoxCollider>();
        }
        Engine::GameObject& body = world.CreateGameObject("Crate");
        body.GetTransform().SetPosition(Engine::Vector3(0, 50, 0));
        body.AddComponent<Engine::BoxCollider>();
        body.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
        crate = &body.GetTransform();
        marker = &world.CreateGameObject("Marker").GetTransform();
        for (int i = 0; i < WarmUpSteps; ++i) physics.Simulate(world, Step);
    }
};

// The same field stepped in turn with nothing moving and with the crate (range 1) or the collider-less
// marker (range 0) moved before each step; "ratio" is the moving frame's time over the still one's.
void BM_StaticFieldOneMover(benchmark::State& state) {
    StaticField still(16000), moving(16000);
    Engine::Transform& mover = state.range(0) == 1 ? *moving.crate : *moving.marker;
    using Clock = std::chrono::steady_clock;
    Clock::duration stillTime{}, movingTime{};
    float x = 0.0f;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        still.physics.Simulate(still.world, Step);
        const auto t1 = Clock::now();
        x = x > 200.0f ? 0.0f : x + 0.1f;
        mover.SetPosition(Engine::Vector3(x, 50, 0));
        moving.physics.Simulate(moving.world, Step);
        const auto t2 = Clock::now();
        stillTime += t1 - t0;
        movingTime += t2 - t1;
    }
    state.counters["ratio"] = static_cast<double>(movingTime.count()) / static_cast<double>(stillTime.count());
    state.counters["still_us"] = benchmark::Counter(
        std::chrono::duration<double, std::micro>(stillTime).count(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StaticFieldOneMover)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
