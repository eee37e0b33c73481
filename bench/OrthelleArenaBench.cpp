// The arena at the peak of a wave, and its enemies coming and going through their pools.
//
// BM_ArenaPeakFrame/k: a steady frame with k times the enemies the cap allows (ten: seven melee
// enemies chasing the player around the arena on the navigation mesh, three shooters landing and
// firing, three ragdolls thrown up into the air again every two seconds once down, onto the floor),
// k = 1, 2 and 4, the extra enemies on rings inside and outside the first. Reports the time per frame and the heap allocations
// per frame, and, measured inside the same frames, the time of the physics world's phases (its
// frame-start pose sync and its steps, contact hooks included), of the physics library's own step
// within them, and of the navigation step. "layerShare" is the physics world's time outside the
// library's step over the library's step (contact hooks count as the layer's, so it is an upper
// bound). Beside operator new's allocations it reports every block taken from the C heap, which
// includes the physics library's own.
//
// BM_EnemyPoolSpawnDespawn: one melee enemy spawned from its pool and taken back, each time pushed to
// the physics world (its colliders, bodies and joints entering and leaving), against the physics
// library adding and removing the same bodies, joints and trigger objects, in turn in one loop;
// "ratio" is the first over the second.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/AllocationScope.h"
#include "bench/FrameProbes.h"
#include "bench/SteadyState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "episodes/orthelle/content/EnemyContent.h"
#include "episodes/orthelle/content/OrthelleScene.h"
#include "episodes/orthelle/prototype/EnemyInitializer.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/QXEnemyManager.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/SpawnManager.h"
#include "episodes/orthelle/qx/TowerHealth.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"
#include "tests/episodes/orthelle/support/StandaloneArena.h"

namespace {

namespace QX = Orthelle::QX;
namespace Pools = QuorvexVR::Application::Pools;
using Orthelle::Content::EnemyContent;
using Orthelle::Content::OrthelleScene;

constexpr int Melee = 7;
constexpr int Shooters = 3;
constexpr int Ragdolls = 3;
constexpr int Group = Melee + Shooters;
constexpr int RethrowFrames = 120;
constexpr float Frame = 1.0f / 60.0f;
constexpr int WarmUpFrames = 30 * 60;

// Gives a pool of the arena members enough for `wanted` out at once, two to spare.
void GrowPool(Pools::Pool& pool, EnemyContent::Kind kind, int wanted) {
    const int extra = wanted + 2 - pool.maxCount;
    if (extra <= 0) return;
    const auto controller = EnemyContent::BuildController();
    for (int i = 0; i < extra; ++i) EnemyContent::BuildEnemy(pool.GetGameObject(), kind, true, controller);
    pool.maxCount += extra;
}

// The arena, loaded and set up, with pools for `scale` groups of enemies; nobody may end the match.
struct Arena {
    Engine::World world;
    OrthelleScene::Arena arena;
    Bench::PhaseTimes physicsTimes, navigationTimes;

    explicit Arena(int scale) {
        Engine::Log::Clear();
        // The same match whatever ran before in this process.
        Engine::Random::InitState(Engine::Random::DefaultSeed);
        Bench::Bracket<Engine::PhysicsWorld, 0>(world, physicsTimes);
        Bench::Bracket<Engine::NavMesh, -10>(world, navigationTimes);
        world.GetRegistry().Register("OrthelleBench", [this, scale](Engine::Scene& scene) {
            arena = OrthelleTest::BuildStandaloneArena(scene);
            arena.managers->GetComponent<QX::QXManager>()->SkipIntro = true;
            arena.player->GetComponentInChildren<QX::PlayerHealth>(true)->StartingHealth = 1 << 30;
            arena.tower->GetComponent<QX::TowerHealth>()->MaxHealth = 1 << 30;
            // Thrown enemies stay ragdolls, so the frame stays the same frame.
            arena.managers->GetComponent<QX::QXEnemyManager>()->standUpSpeed = -1.0f;
            auto* spawns = arena.managers->GetComponent<QX::SpawnManager>();
            GrowPool(*spawns->MeleeEnemyPool, EnemyContent::Kind::Melee, Melee * scale);
            GrowPool(*spawns->ShooterEnemyPool, EnemyContent::Kind::Shooter, Shooters * scale);
            // A shooter's shot hurts any enemy it meets: no enemy may die in the measure either.
            std::vector<QX::EnemyHealth*> healths;
            spawns->MeleeEnemyPool->GetGameObject().GetComponentsInChildren<QX::EnemyHealth>(healths, true);
            spawns->ShooterEnemyPool->GetGameObject().GetComponentsInChildren<QX::EnemyHealth>(healths, true);
            for (QX::EnemyHealth* health : healths) health->maxHealth = 1 << 30;
            std::vector<Engine::Collider*> pooled;
            spawns->MeleeEnemyPool->GetGameObject().GetComponentsInChildren<Engine::Collider>(pooled, true);
            spawns->ShooterEnemyPool->GetGameObject().GetComponentsInChildren<Engine::Collider>(pooled, true);
            scene.GetWorld().GetSubsystem<Engine::PhysicsWorld>().ReserveColliders(pooled.size() + 64);
        });
        world.GetSceneManager().LoadScene("OrthelleBench");
        world.Step();
        // Every pool set up before play, as the game's scene set-up does for a level it loads.
        std::vector<Pools::Pool*> pools;
        for (Engine::GameObject* root : arena.managers->GetScene().RootObjects())
            if (root) root->GetComponentsInChildren<Pools::Pool>(pools, true);
        for (Pools::Pool* pool : pools) pool->Initialize();
    }
};

struct ArenaPeak : Arena {
    std::vector<QX::EnemyMove*> thrown;
    bool knocked = false;
    int frame = 0;
    int scale;

    explicit ArenaPeak(int scale) : Arena(scale), scale(scale) {
        auto& spawns = *QX::SpawnManager::Instance();
        auto& enemies = *QX::QXEnemyManager::Instance();
        enemies.meleeTargetPlayerChance = 99;
        enemies.rangedTargetPlayerChance = 50;
        // The first group on a ring of 14 m, the others on rings at 18, 10 and 22 m.
        constexpr float Rings[] = {14.0f, 18.0f, 10.0f, 22.0f};
        for (int i = 0; i < Group * scale; ++i) {
            const int group = i / Group, j = i % Group;
            const float angle = 0.6f * static_cast<float>(j) + 0.3f * static_cast<float>(group);
            const float r = Rings[group % 4];
            const Engine::Vector3 at(r * std::sin(angle), 0.0f, r * std::cos(angle));
            auto* pool = j < Melee ? spawns.MeleeEnemyPool.Get() : spawns.ShooterEnemyPool.Get();
            if (Engine::GameObject* enemy = pool->Spawn(at, Engine::Quat::Identity()))
                if (j < Ragdolls) thrown.push_back(enemy->GetComponent<QX::EnemyMove>());
        }
        // Spawn-in done, everyone under way, before the first throw.
        for (int i = 0; i < 240; ++i) Step();
        for (QX::EnemyMove* move : thrown) move->KnockOver();
        knocked = true;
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
        if (knocked && frame % RethrowFrames == 0) Throw();
    }

    // Each ragdoll that has come down is thrown up again (one still in the air is left to land: throws
    // piling up would fling it through the floor).
    void Throw() {
        for (QX::EnemyMove* move : thrown) {
            auto* pelvis = move->RootBone->GetComponent<Engine::Rigidbody>();
            if (pelvis->GetTransform().Position().y > 1.5f) continue;
            auto* init = move->GetComponent<Orthelle::Prototype::EnemyInitializer>();
            init->ApplyForce(pelvis, Engine::Vector3(3.0f, 40.0f, 0.0f), Engine::ForceMode::Impulse);
        }
    }

    int Living() const { return static_cast<int>(QX::QXManager::Instance()->Enemies().size()); }
};

void BM_ArenaPeakFrame(benchmark::State& state) {
    ArenaPeak peak(static_cast<int>(state.range(0)));
    peak.physicsTimes.Reset();
    peak.navigationTimes.Reset();
    Bench::BulletStepTimer bullet;
    Bench::FrameHeapUse heap;
    Bench::SteadyState steady;
    steady.Holds("living", static_cast<std::size_t>(Group * peak.scale), [&] { return static_cast<std::size_t>(peak.Living()); });
    for (auto _ : state) heap.Count([&] { peak.Step(); });
    steady.Check(state);
    const auto perFrame = [&](Bench::Clock::duration d) {
        return benchmark::Counter(1e6 * Bench::Seconds(d), benchmark::Counter::kAvgIterations);
    };
    // Every block from the C heap, operator new's own included: what the physics library takes
    // through its own allocator is the rest.
    heap.ReportSteady(state);
    state.counters["physics_us"] = perFrame(peak.physicsTimes.Total());
    state.counters["bullet_us"] = perFrame(bullet.Total());
    state.counters["nav_us"] = perFrame(peak.navigationTimes.Total());
    state.counters["layerShare"] = Bench::Seconds(peak.physicsTimes.Total() - bullet.Total()) / Bench::Seconds(bullet.Total());
}
BENCHMARK(BM_ArenaPeakFrame)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// The physics library's own objects for what one enemy brings into the physics world: a body per
// rigid body (shaped as the box around its solid collider), an object per collider without a body or
// a trigger, a ball joint per joint. Added and removed as the enemy's come and go.
struct BulletEnemy {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btPoint2PointConstraint>> joints;

    btCollisionShape& Box(const Engine::Collider& collider) {
        const Engine::Vector3 e = collider.GetBounds().extents;
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(e.x, e.y, e.z)));
        return *shapes.back();
    }

    explicit BulletEnemy(Engine::GameObject& enemy) {
        std::vector<Engine::Collider*> colliders;
        enemy.GetComponentsInChildren<Engine::Collider>(colliders);
        std::vector<Engine::Rigidbody*> rigidbodies;
        enemy.GetComponentsInChildren<Engine::Rigidbody>(rigidbodies);
        for (Engine::Rigidbody* rb : rigidbodies) {
            Engine::Collider* solid = nullptr;
            for (Engine::Collider* c : colliders)
                if (!c->IsTrigger() && c->AttachedRigidbody() == rb) solid = c;
            btCollisionShape* shape = solid ? &Box(*solid) : nullptr;
            if (!shape) {
                shapes.push_back(std::make_unique<btSphereShape>(0.1f));
                shape = shapes.back().get();
            }
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
            const Engine::Vector3 p = rb->GetTransform().Position();
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            bodies.push_back(std::make_unique<btRigidBody>(info));
            bodies.back()->setCollisionFlags(bodies.back()->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        }
        for (Engine::Collider* c : colliders) {
            if (!c->IsTrigger() && c->AttachedRigidbody()) continue;
            objects.push_back(std::make_unique<btCollisionObject>());
            objects.back()->setCollisionShape(&Box(*c));
            const Engine::Vector3 p = c->GetBounds().center;
            objects.back()->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
            objects.back()->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
        }
        std::vector<Engine::CharacterJoint*> found;
        enemy.GetComponentsInChildren<Engine::CharacterJoint>(found);
        for (std::size_t i = 0; i < found.size() && i + 1 < bodies.size(); ++i)
            joints.push_back(std::make_unique<btPoint2PointConstraint>(*bodies[i], *bodies[i + 1], btVector3(0, 0.2f, 0),
                                                                       btVector3(0, -0.2f, 0)));
    }

    void Add() {
        for (auto& b : bodies) world.addRigidBody(b.get());
        for (auto& o : objects) world.addCollisionObject(o.get());
        for (auto& j : joints) world.addConstraint(j.get(), true);
    }
    void Remove() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& o : objects) world.removeCollisionObject(o.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
};

void BM_EnemyPoolSpawnDespawn(benchmark::State& state) {
    Arena arena(1);
    auto& physics = arena.world.GetSubsystem<Engine::PhysicsWorld>();
    Pools::Pool& pool = *QX::SpawnManager::Instance()->MeleeEnemyPool;
    const Engine::Vector3 at(0.0f, 0.0f, 14.0f);
    // Once out and back with frames between, so every component has begun and every record is made.
    Engine::GameObject* enemy = pool.Spawn(at, Engine::Quat::Identity());
    arena.world.RunFrames(3);
    BulletEnemy bullet(*enemy);
    auto* member = enemy->GetComponent<Pools::PoolMember>();
    pool.DeSpawn(*member);
    arena.world.RunFrames(3);
    using Clock = Bench::Clock;
    Clock::duration engineTime{}, bulletTime{};
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Bench::AllocationScope scope;
        Engine::GameObject* out = pool.Spawn(at, Engine::Quat::Identity());
        physics.SyncTransforms();
        pool.DeSpawn(*out->GetComponent<Pools::PoolMember>());
        physics.SyncTransforms();
        allocations += scope.Allocations();
        const auto t1 = Clock::now();
        bullet.Add();
        bullet.Remove();
        const auto t2 = Clock::now();
        engineTime += t1 - t0;
        bulletTime += t2 - t1;
    }
    state.counters["ratio"] = Bench::Seconds(engineTime) / Bench::Seconds(bulletTime);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["bodies"] = static_cast<double>(bullet.bodies.size());
    state.counters["objects"] = static_cast<double>(bullet.objects.size());
    state.counters["bullet_us"] = benchmark::Counter(1e6 * Bench::Seconds(bulletTime), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EnemyPoolSpawnDespawn)->Unit(benchmark::kMicrosecond);

}  // namespace
