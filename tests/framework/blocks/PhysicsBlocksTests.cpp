// The blocks against the real physics world: rays that hit, contacts and volumes that are simulated.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timekeeper.h"
#include "engine/timecontrol/Timeline.h"
#include "framework/blocks/EnterEvents.h"
#include "framework/blocks/ExitEvents.h"
#include "framework/blocks/InteractionEvents.h"
#include "framework/blocks/ObjectHealth.h"
#include "framework/blocks/PhysicalProjectile.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"
#include "framework/blocks/RayBasedProjectile.h"

namespace QuorvexVR::Application::Game {
namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;
using Pools::Pool;
using Pools::PoolMember;

// These are layer indices. SetUp gives them their names, and the masks in the tests are built from
// those names.
constexpr int PlayerLayer = 8;
constexpr int EnemyLayer = 9;
constexpr int ProjectileLayer = 10;

class PhysicsBlocks : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::Clear();
        world.GetLayers().SetLayerName(PlayerLayer, "Player");
        world.GetLayers().SetLayerName(EnemyLayer, "Enemy");
        world.GetLayers().SetLayerName(ProjectileLayer, "Projectiles");
        // Without gravity the balls fly straight along z and the distances below hold.
        physics().SetGravity(Vector3(0.0f));
        auto& clocks = world.CreateGameObject("Clocks");
        // The rig's Timeline in the ray tests finds this clock by the same key.
        clocks.AddComponent<Engine::GlobalClock>().SetKey("Game");
    }

    Engine::PhysicsWorld& physics() { return world.GetSubsystem<Engine::PhysicsWorld>(); }

    // Returns the box inactive, so that the caller can add components and listeners first. It
    // takes no part in the physics until the caller activates it.
    GameObject& StaticBox(const std::string& name, const Vector3& at, const Vector3& size, bool trigger = false) {
        GameObject& o = world.CreateGameObject(name);
        o.SetActive(false);
        o.GetTransform().SetPosition(at);
        auto& box = o.AddComponent<Engine::BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return o;
    }

    // Active from the start, unlike the boxes, so a velocity can be given right after the call.
    // The radius of 0.25 decides where contacts begin.
    GameObject& Ball(const std::string& name, const Vector3& at, int layer) {
        GameObject& o = world.CreateGameObject(name);
        o.GetTransform().SetPosition(at);
        o.SetLayer(layer);
        o.AddComponent<Engine::SphereCollider>().SetRadius(0.25f);
        o.AddComponent<Engine::Rigidbody>().SetUseGravity(false);
        return o;
    }

    Engine::World world;
};

TEST_F(PhysicsBlocks, TheContactRelayPassesOnlyTheExactLayer) {
    struct Case {
        int layer;
        bool relayed;
    };
    // The same shot twice, differing only in the ball's layer, so the layer filter alone explains
    // the different count.
    for (const Case& c : {Case{PlayerLayer, true}, Case{EnemyLayer, false}}) {
        SCOPED_TRACE(c.layer);
        GameObject& wall = StaticBox("Wall" + std::to_string(c.layer), Vector3(0, 0, 3), Vector3(4, 4, 1));
        auto& relay = wall.AddComponent<InteractionEvents>();
        relay.useLayerFilter = true;
        // The relay takes a mask built from the name, not the index 8.
        relay.layer = world.GetLayers().GetMask({"Player"});
        std::vector<std::string> got;
        relay.OnContactEnterEvent().AddListener(
            [&](const Engine::Collision& hit) { got.push_back(hit.GetGameObject()->Name()); });
        wall.SetActive(true);
        GameObject& ball = Ball("Ball" + std::to_string(c.layer), Vector3(0, 0, 0), c.layer);
        ball.GetComponent<Engine::Rigidbody>()->SetVelocity(Vector3(0, 0, 10));
        world.RunFrames(30);
        EXPECT_EQ(got.size(), c.relayed ? 1u : 0u);
        world.Destroy(wall);
        world.Destroy(ball);
        // Finishes the removal before the next wall goes to the same place, and while the list
        // captured by the listener still exists.
        world.Step();
    }
}

TEST_F(PhysicsBlocks, AVolumeRelayHearsABodyPassThrough) {
    // A trigger 0.5 deep around z = 2 reaches from 1.75 to 2.25. The ball of radius 0.25 is not
    // stopped: it touches at a centre of 1.5 and is clear at 2.5.
    GameObject& gate = StaticBox("Gate", Vector3(0, 0, 2), Vector3(4, 4, 0.5f), true);
    std::vector<std::string> got;
    auto& enter = gate.AddComponent<EnterEvents>();
    auto& exit = gate.AddComponent<ExitEvents>();
    enter.OnVolumeEnterEvent().AddListener([&](Engine::Collider& o) { got.push_back("enter:" + o.Name()); });
    exit.OnVolumeExitEvent().AddListener([&](Engine::Collider& o) { got.push_back("exit:" + o.Name()); });
    gate.SetActive(true);
    GameObject& ball = Ball("Runner", Vector3(0, 0, 0), PlayerLayer);
    ball.GetComponent<Engine::Rigidbody>()->SetVelocity(Vector3(0, 0, 10));
    world.RunFrames(60);
    // Comparing the whole list checks the order and also that neither event repeats while the ball
    // is inside.
    EXPECT_EQ(got, (std::vector<std::string>{"enter:Runner", "exit:Runner"}));
}

TEST_F(PhysicsBlocks, AThrustedProjectileGoesBackToItsPoolWhenItHitsAWallAndIgnoresItsOwnLayer) {
    StaticBox("Wall", Vector3(0, 0, 4), Vector3(4, 4, 1)).SetActive(true);
    GameObject& tmpl = world.CreateGameObject("Bolt");
    // The template stays inactive, so only the spawned copy flies and hits the wall.
    tmpl.SetActive(false);
    tmpl.SetLayer(ProjectileLayer);
    tmpl.AddComponent<PoolMember>();
    tmpl.AddComponent<Engine::SphereCollider>().SetRadius(0.1f);
    tmpl.AddComponent<Engine::Rigidbody>().SetUseGravity(false);
    auto& projectile = tmpl.AddComponent<PhysicalProjectile>();
    projectile.thrust = 0.5f;
    Pool& pool = world.CreateGameObject("Bolts").AddComponent<Pool>();
    pool.memberTemplate.Reset(tmpl.GetComponent<PoolMember>());
    pool.maxCount = 2;

    GameObject* bolt = pool.Spawn(Vector3(0), Quaternion(1, 0, 0, 0));
    ASSERT_NE(bolt, nullptr);
    // Already true right after the spawn: the projectile itself switches off collisions within its
    // layer, so bolts do not stop each other.
    EXPECT_TRUE(physics().GetIgnoreLayerCollision(ProjectileLayer, ProjectileLayer));
    EXPECT_FALSE(Engine::Log::Contains("shared layer"));
    // Ends as soon as the bolt is inactive, or after 300 frames. The check below tells the hit
    // from a timeout.
    world.RunUntil([&] { return !bolt->ActiveSelf(); }, 300);
    EXPECT_FALSE(bolt->ActiveSelf());
    // Both members exist, as maxCount allows, although one was fired; 2 inactive means the bolt
    // really went back.
    EXPECT_EQ(pool.InactiveCount(), 2u);
    // The speed is cleared, so the next use does not start with the motion of the last.
    EXPECT_EQ(bolt->GetComponent<Engine::Rigidbody>()->Velocity(), Vector3(0));
}

class RayHits : public PhysicsBlocks {
protected:
    void SetUp() override {
        // Must come first: the mask and the clock key used below rely on the layer names and the
        // clock made there.
        PhysicsBlocks::SetUp();
        GameObject& impactTemplate = world.CreateGameObject("Impact");
        impactTemplate.SetActive(false);
        impactTemplate.AddComponent<PoolMember>();
        impacts = &world.CreateGameObject("Impacts").AddComponent<Pool>();
        impacts->memberTemplate.Reset(impactTemplate.GetComponent<PoolMember>());
        impacts->Type = Pool::PoolType::RecyclingQueue;

        // The Timeline sits on the parent and the gun on a child, so the ray follows a clock it
        // does not carry itself. The rig stays inactive until everything is wired.
        GameObject& rig = world.CreateGameObject("Rig");
        rig.SetActive(false);
        rig.AddComponent<Engine::Timeline>().SetGlobalClockKey("Game");
        GameObject& gun = rig.CreateChild("Gun");
        ray = &gun.AddComponent<RayBasedProjectile>();
        // The gun is both origin and direction. It stands unturned at the origin, so the targets
        // are placed along the z axis.
        ray->emitterPoint.Reset(&gun);
        ray->emitterDirection.Reset(&gun);
        ray->hitImpact.Reset(impacts);
        ray->Damage = 10;
        ray->layerMask = world.GetLayers().GetMask({"Enemy", "Default"});
        ray->onDeathEvent.AddListener([this](GameObject& o) { deaths.push_back(o.Name()); });
        rig.SetActive(true);
    }

    // A health of 0 means no health component at all. The total is written before activation, so
    // the target starts with it. The box is 0.5 deep, which puts its near face at z - 0.25.
    GameObject& Target(const std::string& name, float z, int layer, int health) {
        GameObject& o = StaticBox(name, Vector3(0, 0, z), Vector3(2, 2, 0.5f));
        o.SetLayer(layer);
        if (health > 0) o.AddComponent<ObjectHealth>().totalHealth = health;
        o.SetActive(true);
        return o;
    }

    Pool* impacts = nullptr;
    RayBasedProjectile* ray = nullptr;
    std::vector<std::string> deaths;
};

TEST_F(RayHits, ATargetAtFifteenTakesTwoShotsAndReportsOneDeath) {
    GameObject& drone = Target("Drone", 5, EnemyLayer, 15);
    auto* health = drone.GetComponent<ObjectHealth>();
    int healthDeaths = 0;
    health->Death().AddListener([&](GameObject&) { ++healthDeaths; });

    // 15 - 10 leaves 5 and no death. The second shot takes it to -5, which is fatal.
    ray->SingleShot();
    EXPECT_EQ(health->Health(), 5);
    EXPECT_TRUE(deaths.empty());
    ray->SingleShot();
    EXPECT_EQ(healthDeaths, 1);
    EXPECT_EQ(health->Health(), 15);  // refilled by its death
    // The ray raises its own death event besides the one of the health component, once for the
    // fatal shot and not for the first.
    EXPECT_EQ(deaths, std::vector<std::string>{"Drone"});
    // Each hit leaves an impact, the fatal one included.
    EXPECT_EQ(impacts->SpawnedCount(), 2u);
    // The near face of the target: 5 - 0.25.
    EXPECT_NEAR(ray->Hit().point.z, 4.75f, 1e-3f);
}

TEST_F(RayHits, AWallWithoutHealthStillGetsAnImpactAndLayersOutsideTheMaskAreNotHit) {
    Target("Shield", 3, PlayerLayer, 50);  // not in the mask: the ray passes it
    // Layer 0 is in the mask through its name "Default", and the last 0 leaves the wall without
    // health.
    GameObject& wall = Target("Wall", 8, 0, 0);
    ray->SingleShot();
    EXPECT_EQ(ray->Hit().collider.Get(), wall.GetComponent<Engine::Collider>());
    ASSERT_EQ(impacts->SpawnedCount(), 1u);
    // Spawned impacts are children of the pool's object; with one spawned, the front child is the
    // one to check.
    GameObject* impact = impacts->GetGameObject().Children().front();
    // The impact lies on the near face of the wall, 8 - 0.25, not at its centre.
    EXPECT_NEAR(impact->GetTransform().Position().z, 7.75f, 1e-3f);
    EXPECT_EQ(world.Find("Shield")->GetComponent<ObjectHealth>()->Health(), 50);
}

TEST_F(RayHits, PausingTheGameClockHoldsContinuousRayFire) {
    // Enough health to survive all shots, so no refill disturbs the counting.
    GameObject& drone = Target("Drone", 5, EnemyLayer, 1000);
    auto* health = drone.GetComponent<ObjectHealth>();
    auto* game = world.GetSubsystem<Engine::Timekeeper>().GetClock("Game");
    ray->ContinuousFiring();
    // The first shot is fired inside the call, before a frame has passed.
    EXPECT_EQ(health->Health(), 990);
    // A scale of 0 stops the clock that times the shots: 300 frames go by without another one.
    game->SetLocalTimeScale(0.0f);
    world.RunFrames(300);
    EXPECT_EQ(health->Health(), 990);
    game->SetLocalTimeScale(1.0f);
    // With the clock running again these frames bring exactly one more shot, 990 - 10, so the
    // paused frames were not saved up and fired at once.
    world.RunFrames(61);
    EXPECT_EQ(health->Health(), 980);
}

}  // namespace
}  // namespace QuorvexVR::Application::Game
