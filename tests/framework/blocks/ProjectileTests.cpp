/*
 * Checks pooled physical projectiles, the emitter that fires them and a ray weapon that draws a
 * beam. The fixtures build on each other: the base one sets up a projectile layer, the "Game"
 * clock and helpers for templates and pools, and the derived ones add a weapon that stays inactive
 * until its references are set. Weapons take projectiles or flashes from a pool, and a contact
 * sends a projectile back to it. Timing is checked by counting frames of 1/60 s, with the game
 * clock slowed or stopped where a test has to show which time a routine follows.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timeline.h"
#include "framework/blocks/PhysicalProjectile.h"
#include "framework/blocks/PhysicalProjectileEmitter.h"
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

// Set aside for projectiles. On a layer shared with other things a projectile logs a message and
// leaves the contacts within that layer on, as a test below shows.
constexpr int ShotLayer = 8;

// Reads the thrust right after the projectile's own physics step.
class ThrustRecorder : public Engine::Component {
public:
    std::vector<float> seen;
    // Needs a PhysicalProjectile on the same object, because the looked-up pointer is used
    // unchecked.
    void PhysicsTick() override { seen.push_back(GetComponent<PhysicalProjectile>()->Thrust()); }
};

class ProjectileWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::Clear();
        world.GetLayers().SetLayerName(ShotLayer, "Projectiles");
        auto& clocks = world.CreateGameObject("Clocks");
        game = &clocks.AddComponent<Engine::GlobalClock>();
        // Timelines find the clock by this key, so it has to match the one given to
        // SetGlobalClockKey in the derived fixtures.
        game->SetKey("Game");
    }

    // An inactive projectile template on the projectile layer.
    GameObject& ProjectileTemplate(const std::string& name) {
        GameObject& t = world.CreateGameObject(name);
        // Inactive while the components go on and afterwards, so the template never acts as a
        // projectile itself.
        t.SetActive(false);
        t.SetLayer(ShotLayer);
        t.AddComponent<PoolMember>();
        t.AddComponent<Engine::Rigidbody>().SetUseGravity(false);
        t.AddComponent<Engine::LineRenderer>();
        t.AddComponent<PhysicalProjectile>();
        return t;
    }

    // Returns a pool that is not set up yet. Callers can still change its type or maxCount until
    // the first spawn, and two of the tests and fixtures below do so.
    Pool& PoolOf(GameObject& tmpl, int count, const std::string& name) {
        Pool& p = world.CreateGameObject(name).AddComponent<Pool>();
        p.memberTemplate.Reset(tmpl.GetComponent<PoolMember>());
        p.maxCount = count;
        return p;
    }

    Engine::World world;
    Engine::GlobalClock* game = nullptr;
};

TEST_F(ProjectileWorld, ThrustChangesEveryStepWithinItsBounds) {
    struct Case {
        float start;
        float change;
        float max;
        std::vector<float> steps;
    };
    // The change is added once per physics step and the result is held between 0 and max. In the
    // first case 10 grows by 5 to 30 and stays there. In the second, 10 falls to 6 and 2, and the
    // next step would give -2 but stops at 0.
    const std::vector<Case> cases = {
        {10, 5, 30, {15, 20, 25, 30, 30}},
        {10, -4, 30, {6, 2, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        GameObject& body = world.CreateGameObject("Rocket");
        // Kept inactive until the thrust values are set, so that the first recorded step already
        // uses them.
        body.SetActive(false);
        body.SetLayer(ShotLayer);
        body.AddComponent<Engine::Rigidbody>().SetUseGravity(false);
        auto& projectile = body.AddComponent<PhysicalProjectile>();
        projectile.thrust = c.start;
        projectile.ChangeInThrust = c.change;
        projectile.MaxThrust = c.max;
        projectile.ChangeVelocityIsActive = true;
        auto& recorder = body.AddComponent<ThrustRecorder>();
        body.SetActive(true);
        world.RunUntil([&] { return recorder.seen.size() >= 5; }, 100);
        // The loop ends at five or more records, so extra ones are cut off before the comparison.
        recorder.seen.resize(5);
        EXPECT_EQ(recorder.seen, c.steps);
        // Removes this rocket before the next case creates another in the same world.
        world.Destroy(body);
        world.Step();
    }
}

TEST_F(ProjectileWorld, TheFirstContactReturnsAPooledProjectileAtRestWithItsBeamHidden) {
    Pool& pool = PoolOf(ProjectileTemplate("Bolt"), 2, "Bolts");
    GameObject* bolt = pool.Spawn(Vector3(0), Quaternion(1, 0, 0, 0));
    ASSERT_NE(bolt, nullptr);
    auto* line = bolt->GetComponent<Engine::LineRenderer>();
    EXPECT_TRUE(line->Enabled());
    // Gives the body a speed first, so that the zero velocity below shows a real reset on return.
    bolt->GetComponent<Engine::Rigidbody>()->SetVelocity(Vector3(0, 0, 40));

    // The hook is called directly with an empty record. This keeps the test free of colliders and
    // shows that the return does not need to know what was hit.
    bolt->GetComponent<PhysicalProjectile>()->OnContactEnter(Engine::Collision{});
    EXPECT_FALSE(bolt->ActiveSelf());
    EXPECT_FALSE(line->Enabled());
    EXPECT_EQ(bolt->GetComponent<Engine::Rigidbody>()->Velocity(), Vector3(0));
    // The returned bolt and the one that was never spawned.
    EXPECT_EQ(pool.InactiveCount(), 2u);
}

// Without a PoolMember there is no pool to go back to, so the contact leaves the object active.
TEST_F(ProjectileWorld, AProjectileWithoutPoolMemberStaysAfterContact) {
    GameObject& loose = world.CreateGameObject("Loose");
    loose.SetLayer(ShotLayer);
    loose.AddComponent<Engine::Rigidbody>();
    auto& projectile = loose.AddComponent<PhysicalProjectile>();
    projectile.OnContactEnter(Engine::Collision{});
    EXPECT_TRUE(loose.ActiveSelf());
}

TEST_F(ProjectileWorld, AProjectileOnASharedLayerIsReportedInsteadOfSilencingThatLayer) {
    // No layer is set, so the object stays on layer 0, which is shared by default. It is active
    // from the start, so adding the component is enough to bring up the message.
    GameObject& shared = world.CreateGameObject("Dart");
    shared.AddComponent<Engine::Rigidbody>();
    shared.AddComponent<PhysicalProjectile>();
    EXPECT_TRUE(Engine::Log::Contains(
        "Dart is on the shared layer 0 (Default); projectiles keep their contacts with each other there. Give "
        "them a layer of their own."));
    auto& physics = world.GetSubsystem<Engine::PhysicsWorld>();
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(0, 0));

    // A content layer that something else already stands on is shared too.
    world.GetLayers().SetLayerName(9, "Enemy");
    // The enemy must already stand on layer 9 when the projectile is activated, since its presence
    // is what makes the named layer a shared one.
    GameObject& enemy = world.CreateGameObject("Enemy");
    enemy.SetLayer(9);
    enemy.AddComponent<Engine::BoxCollider>();
    GameObject& spit = world.CreateGameObject("Spit");
    // Inactive during set-up, so the check on activation finds layer 9 and not the default layer
    // the object was created on.
    spit.SetActive(false);
    spit.SetLayer(9);
    spit.AddComponent<Engine::SphereCollider>();
    spit.AddComponent<PhysicalProjectile>();
    spit.SetActive(true);
    EXPECT_TRUE(Engine::Log::Contains(
        "Spit is on the shared layer 9 (Enemy); projectiles keep their contacts with each other there. Give them a "
        "layer of their own."));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(9, 9));
}

// --- Emitter ---------------------------------------------------------------------------------

class EmitterTest : public ProjectileWorld {
protected:
    // Runs the base set-up first, because the timeline key and the template's layer depend on it.
    // The turret is left inactive so that tests can still change the emitter before it starts.
    void SetUp() override {
        ProjectileWorld::SetUp();
        projectiles = &PoolOf(ProjectileTemplate("Shell"), 10, "Shells");
        turret = &world.CreateGameObject("Turret");
        turret->SetActive(false);
        // The timeline sits on the turret while the emitter sits on its child. The pause test
        // relies on the emitter following this clock from there.
        turret->AddComponent<Engine::Timeline>().SetGlobalClockKey("Game");
        GameObject& gun = turret->CreateChild("Gun");
        muzzle = &gun.CreateChild("Muzzle");
        muzzle->GetTransform().SetPosition(Vector3(0, 2, 1));
        emitter = &gun.AddComponent<PhysicalProjectileEmitter>();
        emitter->emitterPoint.Reset(muzzle);
        emitter->physicalProjectPool.Reset(projectiles);
        // With this off, activation fires nothing by itself. The probability tests switch it back
        // on.
        emitter->startFiringOnEnable = false;
        // Raised for each projectile fired, not once per burst, which is why the frame numbers
        // collected here serve as the shot log.
        emitter->startFiring.AddListener([this] { shots.push_back(world.GetTime().frameCount); });
        emitter->stopFiring.AddListener([this] { ++stops; });
    }

    // Tests that change emitter settings do so before this call. The step lets one frame pass, so
    // a start frame read afterwards counts from a running emitter.
    void Activate() {
        turret->SetActive(true);
        world.Step();
    }
    // Frames (1/60 s) from `from` at which shots were fired.
    std::vector<int> ShotsSince(std::uint64_t from) const {
        // The subtraction is unsigned, so `from` must not lie after a recorded shot. A start at
        // frame 1 and a shot at frame 61 give 60.
        std::vector<int> out;
        for (auto f : shots) out.push_back(static_cast<int>(f - from));
        return out;
    }

    Pool* projectiles = nullptr;
    GameObject* turret = nullptr;
    GameObject* muzzle = nullptr;
    PhysicalProjectileEmitter* emitter = nullptr;
    std::vector<std::uint64_t> shots;
    int stops = 0;
};

TEST_F(EmitterTest, ABurstFiresAtOnceThenEveryFireRateAndStopsAfterItsDuration) {
    Activate();
    const auto start = world.GetTime().frameCount;
    emitter->ContinuousFiring();
    emitter->ContinuousFiring();  // already running: no second routine
    // Five seconds, well past the three of the burst, so a shot wrongly fired at frame 240 or 300
    // would be in the log.
    world.RunFrames(300);
    // The shot due at 3 s and the end of the burst fall on one frame; the shot routine started first
    // and resumes first.
    EXPECT_EQ(ShotsSince(start), (std::vector<int>{0, 60, 120, 180}));
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(emitter->LockContinuousFire);
    // Pool members are children of the pool's object, and the first shot took the first child.
    GameObject* shell = projectiles->GetGameObject().Children().front();
    EXPECT_EQ(shell->GetTransform().Position(), Vector3(0, 2, 1));
}

TEST_F(EmitterTest, ASingleShotWaitsForContinuousFireToStop) {
    Activate();
    emitter->ContinuousFiringNoCoolDown();
    // Refused while continuous fire holds the lock. The one shot counted is the first of the
    // continuous fire, and the refused one is not made up for later.
    emitter->SingleShot();
    EXPECT_EQ(shots.size(), 1u);
    emitter->StopContinuousFiring();
    EXPECT_EQ(stops, 1);
    emitter->SingleShot();
    EXPECT_EQ(shots.size(), 2u);
    // More than three firing intervals, so a routine that had survived the stop would add shots.
    world.RunFrames(200);
    EXPECT_EQ(shots.size(), 2u);
}

TEST_F(EmitterTest, StoppingOnAnInactiveObjectChangesNothing) {
    Activate();
    emitter->ContinuousFiringNoCoolDown();
    turret->SetActive(false);
    EXPECT_FALSE(emitter->LockContinuousFire);  // deactivation ends continuous fire itself
    // Set by hand so that a stop which did run would be visible: it would clear the flag and raise
    // stopFiring. The call on the inactive object must do neither.
    emitter->LockContinuousFire = true;
    emitter->StopContinuousFiring();
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(emitter->LockContinuousFire);
}

TEST_F(EmitterTest, PausingTheGameClockHoldsContinuousFireBetweenShots) {
    Activate();
    const auto start = world.GetTime().frameCount;
    emitter->ContinuousFiringNoCoolDown();
    // Stops half-way through the 60-frame interval. The 600 paused frames do not count, so the
    // second shot falls at 30 + 600 + 30 = 660 and the third at 720.
    world.RunFrames(30);
    game->SetLocalTimeScale(0.0f);
    world.RunFrames(600);
    EXPECT_EQ(shots.size(), 1u);
    game->SetLocalTimeScale(1.0f);
    world.RunFrames(100);
    EXPECT_EQ(ShotsSince(start), (std::vector<int>{0, 660, 720}));
}

TEST_F(EmitterTest, TheProbabilityCycleWaitsDrawsAndFiresBursts) {
    emitter->startFiringOnEnable = true;
    // A draw of 0 always leads to a burst, which makes the cycle predictable.
    emitter->firingProbability = [](float) { return 0.0f; };
    turret->SetActive(true);
    // Read right after activation with no step between, so the first wait of 180 frames is counted
    // in full.
    const auto start = world.GetTime().frameCount;
    world.RunFrames(600);
    // Wait 3 s, a 3 s burst at one shot a second, wait 3 s, the next burst.
    EXPECT_EQ(ShotsSince(start), (std::vector<int>{180, 240, 300, 360, 540, 600}));
    // The second burst is still running at frame 600, so one stop has been raised.
    EXPECT_EQ(stops, 1);
}

TEST_F(EmitterTest, AnUnluckyDrawWaitsAnotherDurationAndDrawsAgain) {
    emitter->startFiringOnEnable = true;
    int draws = 0;
    emitter->firingProbability = [&](float) {
        ++draws;
        // The highest draw never leads to a burst, so only the waiting and drawing remain.
        return 1.0f;
    };
    turret->SetActive(true);
    world.RunFrames(600);
    EXPECT_TRUE(shots.empty());
    // Draws fall near frames 180, 360 and 540. A fourth would come near 720, after the run has
    // ended.
    EXPECT_EQ(draws, 3);  // at about 3, 6 and 9 s
    EXPECT_TRUE(emitter->IsProbabilityRoutineRunning());
}

TEST_F(EmitterTest, AnExhaustedPoolFiresNothingAndRaisesNothing) {
    // Takes effect because the pool has not been set up yet. Its default type gives null when
    // empty, so the second shot has no projectile and startFiring stays silent.
    projectiles->maxCount = 1;
    Activate();
    emitter->SingleShot();
    emitter->SingleShot();
    EXPECT_EQ(shots.size(), 1u);
}

TEST_F(EmitterTest, AProjectileIsAimedAtTheTargetOrTakesTheMuzzleRotation) {
    GameObject& target = world.CreateGameObject("Target");
    // Same height and depth as the muzzle at (0, 2, 1), so the aim is exactly along +x.
    target.GetTransform().SetPosition(Vector3(10, 2, 1));
    // Half a turn about the vertical axis moves forward from +z to -z, which tells the muzzle's
    // rotation apart from an unrotated shell.
    muzzle->GetTransform().SetRotation(Engine::Quat::Euler(0, 180, 0));
    Activate();
    emitter->SingleShot();
    GameObject* first = projectiles->GetGameObject().Children().front();
    EXPECT_NEAR(first->GetTransform().Forward().z, -1.0f, 1e-5f);

    emitter->transformTarget.Reset(&target);
    emitter->SingleShot();
    // The first shell is still out, so the second shot took the next child.
    GameObject* second = projectiles->GetGameObject().Children()[1];
    EXPECT_NEAR(second->GetTransform().Forward().x, 1.0f, 1e-5f);
}

// --- Ray weapon without hits -------------------------------------------------------------------

class RayWeaponTest : public ProjectileWorld {
protected:
    void SetUp() override {
        ProjectileWorld::SetUp();
        GameObject& flashTemplate = world.CreateGameObject("Flash");
        flashTemplate.SetActive(false);
        flashTemplate.AddComponent<PoolMember>();
        flashes = &PoolOf(flashTemplate, 3, "Flashes");
        // Recycling lets a weapon that flashes every frame go on with three members, by taking
        // back the oldest flash.
        flashes->Type = Pool::PoolType::RecyclingQueue;

        rig = &world.CreateGameObject("Rig");
        rig->SetActive(false);
        rig->AddComponent<Engine::Timeline>().SetGlobalClockKey("Game");
        GameObject& weapon = rig->CreateChild("Beam");
        muzzle = &weapon.CreateChild("Muzzle");
        muzzle->GetTransform().SetPosition(Vector3(1, 0, 0));
        line = &weapon.AddComponent<Engine::LineRenderer>();
        ray = &weapon.AddComponent<RayBasedProjectile>();
        ray->emitterPoint.Reset(muzzle);
        ray->emitterDirection.Reset(muzzle);
        ray->muzzleFlash.Reset(flashes);
        ray->useLineRenderer = true;
        ray->MaxRayDistance = 50.0f;
        // Activated last, after the references and flags are set, so the weapon starts with its
        // full configuration.
        rig->SetActive(true);
    }

    Pool* flashes = nullptr;
    GameObject* rig = nullptr;
    GameObject* muzzle = nullptr;
    Engine::LineRenderer* line = nullptr;
    RayBasedProjectile* ray = nullptr;
};

TEST_F(RayWeaponTest, EachShotShowsTheBeamForFireRateSecondsOfEngineTime) {
    EXPECT_FALSE(line->Enabled());
    EXPECT_EQ(line->alignment, Engine::LineAlignment::Local);
    // The beam's first point is already at the muzzle before any shot.
    EXPECT_EQ(line->GetPosition(0), Vector3(1, 0, 0));
    game->SetLocalTimeScale(0.0f);  // the beam timer is not on the game clock
    ray->SingleShot();
    EXPECT_TRUE(line->Enabled());
    // One frame short of a second, so the beam must still show. Two more frames reach 61 and pass
    // the end, which leaves one frame of play for rounding.
    world.RunFrames(59);
    EXPECT_TRUE(line->Enabled());
    world.RunFrames(2);
    EXPECT_FALSE(line->Enabled());
}

TEST_F(RayWeaponTest, ContinuousFireDrawsTheBeamAndFlashesEveryFrameAndSingleShotsStillFire) {
    ray->ContinuousFiring();
    world.RunFrames(2);
    // The muzzle at x = 1 looks along +z and nothing is hit, so the end lies MaxRayDistance = 50
    // ahead.
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 0, 50));
    EXPECT_EQ(flashes->SpawnedCount(), 2u);
    ray->SingleShot();  // fires although continuous fire runs
    EXPECT_TRUE(line->Enabled());
    ray->StopContinuousFiring();
    world.RunFrames(2);
    // Still two although a third flash was free: neither the single shot nor the frames after the
    // stop took one.
    EXPECT_EQ(flashes->SpawnedCount(), 2u);
    EXPECT_FALSE(ray->IsFiringContinuously());
}

TEST_F(RayWeaponTest, WithoutALineRendererAShotDoesNothingAtAll) {
    world.Destroy(*line);
    // The renderer is gone after this step, while useLineRenderer is still on. The shot then has
    // to return early instead of using it.
    world.Step();
    ray->SingleShot();
    world.RunFrames(2);
    EXPECT_FALSE(ray->Hit().collider);
    EXPECT_EQ(flashes->SpawnedCount(), 0u);
}

}  // namespace
}  // namespace QuorvexVR::Application::Game
