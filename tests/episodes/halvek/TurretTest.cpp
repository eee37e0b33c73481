// The fixed enemies in the running level: the twin-barrel turret's cycle, sight, sweep and swing on
// the episode's timeline and frame steps, and the wall cannon's panel cycle, hit points and death,
// hit by the player's own shots through the level's physics.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "episodes/halvek/CannonManualFire.h"
#include "episodes/halvek/HalvekEnemyCannon.h"
#include "episodes/halvek/HalvekEnemyCannonProjectile.h"
#include "episodes/halvek/HalvekProjectile.h"
#include "episodes/halvek/HalvekTurretController.h"
#include "episodes/halvek/content/TurretContent.h"
#include "framework/blocks/Pool.h"
#include "tests/episodes/halvek/support/TurretWorld.h"

namespace {

using namespace HalvekTest;
using Engine::GameObject;
using Engine::Vector3;
using Halvek::HalvekEnemyCannon;
using Halvek::HalvekTurretController;
using Halvek::Content::TurretContent;

// Shared set-up for the fixed enemies. Distances are measured from the head's position at the
// moment of the call, and RunLevelSeconds counts from wherever the test stands, so the times in a
// test add up from one call to the next.
class Turret : public TurretWorld {
protected:
    Vector3 Head() const { return level.head->GetTransform().Position(); }
    GameObject& Holder() { return level.gameplay->GetScene().CreateGameObject("Fixed Enemies"); }
    // A turret 8 m ahead, with a short cycle: 1 s to its first decision, a decision a second, a
    // rest of `rest` seconds.
    HalvekTurretController& Make(float rest = 1.0f) {
        Halvek::Content::TurretTiming timing;
        timing.initDelay = 1.0f;
        timing.fireInterval = 1.0f;
        timing.pauseTime = rest;
        HalvekTurretController& turret = TurretContent::Turret(Holder(), Head() + Vector3(0.0f, 1.0f, 8.0f), Head(), false, timing);
        // Counts orders to fire, not projectiles: the event is raised when the turret decides,
        // 0.75 s before anything leaves the barrel. The count runs on over all turrets made in one
        // test.
        turret.fireEvent.AddListener([this] { ++shots; });
        // Gives the turret one frame in the level before a test activates it or changes its mode.
        world.Step();
        return turret;
    }
    // Both animators have a parameter called rotAngle: the spinner's is the sweep, the body's is
    // the swing to the firing angle.
    static float Spinner(const HalvekTurretController& turret) { return turret.spinnerAnimator->GetFloat("rotAngle"); }
    static float Body(const HalvekTurretController& turret) { return turret.animator->GetFloat("rotAngle"); }
    // Counts the shots in flight, not all shots fired: one that has hit goes back to the pool and
    // drops out.
    std::size_t TurretShots() const { return Hub().TurretProjectilePool->SpawnedCount(); }
    int shots = 0;
};

TEST_F(Turret, ItFiresOnItsCycleFromAlternatingBarrelsAndASecondStartIsIgnored) {
    ASSERT_TRUE(ReachTurret());
    HalvekTurretController& turret = Make();
    EXPECT_TRUE(turret.animator->GetBool("top")) << "hung from above";
    turret.ActivateTurret(true);
    // If the second call started a cycle of its own, every decision would be made twice and the
    // count after 6 s would be four.
    turret.ActivateTurret(true);
    // Decisions at 2 s and 4.75 s, each shot 0.75 s after its order: two in 6 s.
    ASSERT_TRUE(RunLevelSeconds(2.1));
    EXPECT_EQ(shots, 1);
    EXPECT_TRUE(turret.animator->GetBool("left")) << "first from the left";
    EXPECT_EQ(TurretShots(), 0u) << "the shot leaves 0.75 s after the order";
    ASSERT_TRUE(RunLevelSeconds(0.75));
    ASSERT_EQ(TurretShots(), 1u);
    // 2.1 + 0.75 + 3.15 = 6 s in all: the second shot left at 5.5 s and has been flying for half a
    // second.
    ASSERT_TRUE(RunLevelSeconds(3.15));
    EXPECT_EQ(shots, 2) << "one cycle, not two";
    EXPECT_FALSE(turret.animator->GetBool("left")) << "then the right";
    // One hit costs 15 of the 100 hit points.
    EXPECT_EQ(Player().CurrentHp, 85) << "the first has hit the head";
    EXPECT_EQ(TurretShots(), 1u) << "the second is on its way";
}

TEST_F(Turret, AHiddenPlayerIsNotFiredAtButTheSweepGoesOn) {
    ASSERT_TRUE(ReachTurret());
    HalvekTurretController& turret = Make();
    GameObject& wall = level.gameplay->GetScene().CreateGameObject("Cover");
    wall.GetTransform().SetPosition(Head() + Vector3(0.0f, 0.0f, 3.0f));
    // The line from the head to the turret rises 1 m over 8 m, so it crosses the wall, 3 m out, at
    // a height of 0.375 m, well within the 3 m the wall reaches above its centre.
    wall.AddComponent<Engine::BoxCollider>().SetSize(Vector3(6.0f, 6.0f, 0.3f));
    turret.ActivateTurret(true);
    // Past the initial delay of 1 s, so the sweep is already moving when its first angle is read.
    ASSERT_TRUE(RunLevelSeconds(1.1));
    const float before = Spinner(turret);
    ASSERT_TRUE(RunLevelSeconds(6.0));
    EXPECT_EQ(shots, 0);
    EXPECT_FALSE(turret.targetVisible);
    EXPECT_NE(Spinner(turret), before);
    // The sweep turns back between 0.1 and 0.9; the 0.01 leaves room for a step past either end.
    EXPECT_GE(Spinner(turret), 0.1f - 0.01f);
    EXPECT_LE(Spinner(turret), 0.9f + 0.01f);
    // Out of cover, it sees the player again.
    wall.SetActive(false);
    // With the player hidden it goes on deciding once a second, so the first order comes within a
    // second of the wall's removal. The next would follow 2.75 s after that, so exactly one fits
    // into 2.1 s.
    ASSERT_TRUE(RunLevelSeconds(2.1));
    EXPECT_TRUE(turret.targetVisible);
    EXPECT_EQ(shots, 1);
}

TEST_F(Turret, DifficultyModesChangeTheSweepStepOnlyInModeTwo) {
    ASSERT_TRUE(ReachTurret());
    struct Case {
        std::vector<int> modes;  // applied in turn
        float step;
    };
    // Out of sight, so it never stops sweeping to fire.
    GameObject& wall = level.gameplay->GetScene().CreateGameObject("Cover");
    wall.GetTransform().SetPosition(Head() + Vector3(0.0f, 0.0f, 3.0f));
    wall.AddComponent<Engine::BoxCollider>().SetSize(Vector3(6.0f, 6.0f, 0.3f));
    // Mode 2 raises the step and mode 1 brings it back. A mode it doesn't know, such as 7, leaves
    // the current step alone, so 2 then 7 still sweeps at 0.0038.
    const Case cases[] = {{{}, 0.0025f}, {{1}, 0.0025f}, {{2}, 0.0038f}, {{2, 7}, 0.0038f}, {{2, 1}, 0.0025f}};
    for (const Case& c : cases) {
        HalvekTurretController& turret = Make();
        for (int mode : c.modes) turret.ModeChange(mode);
        turret.ActivateTurret(true);
        // Just after the 1 s delay, when the sweep has begun but no decision is due before 2 s.
        ASSERT_TRUE(RunLevelSeconds(1.05));
        const float from = Spinner(turret);
        world.Step();
        // Compared without its sign, since the sweep may be going either way in the frame
        // measured.
        EXPECT_NEAR(std::abs(Spinner(turret) - from), c.step, 1e-5f) << "modes " << c.modes.size();
        // All the turrets are made at the same place; switching this one off leaves only the next
        // one running.
        turret.GetGameObject().SetActive(false);
    }
}

TEST_F(Turret, TheBodySwingsToItsFiringAngleAndBackDuringALongRest) {
    ASSERT_TRUE(ReachTurret());
    HalvekTurretController& turret = Make(3.0f);
    turret.ActivateTurret(true);
    ASSERT_TRUE(RunLevelSeconds(2.0 + 0.5));
    EXPECT_FLOAT_EQ(turret.CurrentTurretGoalAngle(), turret.turretGoalAngle);
    // Half a second after the order is 30 frames, and 30 * 0.008 = 0.24. The tolerance of 0.02
    // allows for two frames more or less.
    EXPECT_NEAR(Body(turret), 0.008f * 30.0f, 0.02f) << "a fixed step a frame";
    // The 0.25 s completes the 0.75 s up to the shot, and 1.35 s later the goal goes back to zero.
    // With a rest of 3 s the next decision is still far off, so nothing turns the body out again
    // meanwhile.
    ASSERT_TRUE(RunLevelSeconds(0.25 + 1.35 + 0.1));
    EXPECT_FLOAT_EQ(turret.CurrentTurretGoalAngle(), 0.0f);
    ASSERT_TRUE(RunLevelSeconds(1.0));
    // It moves in fixed steps, so it may come to rest up to one step away from zero.
    EXPECT_LE(std::abs(Body(turret)), 0.008f + 1e-6f) << "back at rest";
}

TEST_F(Turret, ADestroyedTurretNeitherSweepsNorFires) {
    ASSERT_TRUE(ReachTurret());
    HalvekTurretController& turret = Make();
    turret.ActivateTurret(true);
    ASSERT_TRUE(RunLevelSeconds(1.5));
    // Sent by name at 1.5 s, with the sweep running and the first decision still half a second
    // away. The cycle isn't cut off at once: it runs on to that decision and ends there without an
    // order.
    turret.GetGameObject().SendMessage("Destroy");
    EXPECT_TRUE(turret.Dead());
    const float sweep = Spinner(turret);
    ASSERT_TRUE(RunLevelSeconds(6.0));
    EXPECT_EQ(shots, 0);
    EXPECT_FLOAT_EQ(Spinner(turret), sweep);
    EXPECT_FALSE(turret.Cycling()) << "its cycle ended at the decision that found the player in sight";
    EXPECT_TRUE(turret.animator->GetBool("destroy"));
}

class WallCannon : public Turret {
protected:
    HalvekEnemyCannon& MakeCannon(bool manual) {
        // Stands 1 m to the side and 6 m ahead. A manual cannon waits to be switched on; otherwise
        // the cycle starts by itself.
        HalvekEnemyCannon& cannon = TurretContent::WallCannon(Holder(), Head() + Vector3(1.0f, 0.0f, 6.0f), Head(), manual);
        world.Step();
        return cannon;
    }
    // Shots in flight only, as with the turret's pool.
    std::size_t EnemyShots() const { return Hub().EnemyProjectilePool->SpawnedCount(); }
    // A player's beam fired from the head at a part of the cannon, with `damage`.
    void ShootAt(const GameObject& part, int damage) {
        const Vector3 from = Head() + Vector3(0.0f, 0.0f, 0.5f);
        const Vector3 to = part.GetTransform().Position();
        GameObject* shot = Hub().PlayerBeamPlayerProjectilePool->Spawn(from, Engine::Quat::LookRotation(to - from));
        // A failed ASSERT in a helper leaves only the helper; the test that called it goes on.
        ASSERT_NE(shot, nullptr);
        auto* beam = shot->GetComponent<Halvek::HalvekProjectile>();
        // Set on the spawned beam before any frame runs, so the first thing it meets already takes
        // this damage.
        beam->damage = damage;
        // The beam goes inactive when it has hit something or is spent. The result isn't checked,
        // so after 120 frames the test simply goes on and its health check decides.
        world.RunUntil([&] { return !shot->ActiveSelf(); }, 120);
    }
    static GameObject& Part(HalvekEnemyCannon& cannon, const char* path) {
        return cannon.GetTransform().Find(path)->GetGameObject();
    }
};

TEST_F(WallCannon, ItOpensFiresAndClosesOnItsCycleAndRepeats) {
    ASSERT_TRUE(ReachTurret());
    HalvekEnemyCannon& cannon = MakeCannon(false);
    EXPECT_EQ(cannon.currentHealth, 600);
    // The checks at 1.9 s and 2.1 s close in on the shot, which leaves about 2 s into the cycle.
    // At 4.1 s the panel is closing, and by 6.1 s a second cycle is under way.
    ASSERT_TRUE(RunLevelSeconds(1.9));
    EXPECT_EQ(EnemyShots(), 0u);
    ASSERT_TRUE(RunLevelSeconds(0.2));
    EXPECT_EQ(EnemyShots(), 1u);
    EXPECT_TRUE(cannon.anim->GetBool("cannonOpen"));
    ASSERT_TRUE(RunLevelSeconds(2.0));
    EXPECT_TRUE(cannon.anim->GetBool("cannonClose"));
    ASSERT_TRUE(RunLevelSeconds(2.0));
    EXPECT_GE(Hub().EnemyProjectilePool->SpawnedCount() + 0u, 1u);
    EXPECT_TRUE(cannon.Cycling()) << "the next cycle runs";
}

TEST_F(WallCannon, AManualCannonFiresOncePerSwitch) {
    ASSERT_TRUE(ReachTurret());
    HalvekEnemyCannon& cannon = MakeCannon(true);
    // Longer than a whole cycle, so a cannon that started by itself would show.
    ASSERT_TRUE(RunLevelSeconds(5.0));
    EXPECT_FALSE(cannon.Cycling());
    GameObject& fire = level.gameplay->GetScene().CreateGameObject("Fire Cannons");
    // Kept inactive until its list of cannons is filled, because being switched on is what sets
    // them off. It switches itself off again within the step, ready to be used once more.
    fire.SetActive(false);
    fire.AddComponent<Halvek::CannonManualFire>().cannon = {Engine::Ref<GameObject>(&cannon.GetGameObject())};
    fire.SetActive(true);
    world.Step();
    EXPECT_FALSE(fire.ActiveSelf());
    EXPECT_TRUE(cannon.Cycling());
    // One cycle takes about 4 s; at the same moment a cannon that isn't manual would already be in
    // its next one.
    ASSERT_TRUE(RunLevelSeconds(4.1));
    EXPECT_FALSE(cannon.Cycling()) << "no repeat by itself";
    EXPECT_TRUE(cannon.anim->GetBool("cannonClose"));
}

TEST_F(WallCannon, ThePlayersShotsWearItDownThroughItsHullButNotItsDoor) {
    ASSERT_TRUE(ReachTurret());
    HalvekEnemyCannon& cannon = MakeCannon(true);
    // One part at a time: a beam is long enough to meet the door and the hull behind it at once.
    Part(cannon, "Cannon Body").SetActive(false);
    ShootAt(Part(cannon, "Panel/cannon_door_anim"), 100);
    EXPECT_EQ(cannon.currentHealth, 600) << "the door takes the shot";
    Part(cannon, "Cannon Body").SetActive(true);
    // The other way round now: with the panel gone the beam reaches the hull, and 600 - 250 = 350.
    Part(cannon, "Panel").SetActive(false);
    world.Step();
    ShootAt(Part(cannon, "Cannon Body/Cannon Hull"), 250);
    EXPECT_EQ(cannon.currentHealth, 350);
    ShootAt(Part(cannon, "Cannon Body/Cannon Hull"), 400);
    // 350 - 400 = -50: health isn't held at zero, and anything at or below it counts as dead.
    EXPECT_EQ(cannon.currentHealth, -50);
    EXPECT_FALSE(cannon.isAlive);
    GameObject& wreck = *cannon.deathEnable.Get();
    EXPECT_FALSE(wreck.ActiveSelf()) << "a tenth of a second later";
    // A tenth of a second is 6 frames; 8 leave some margin. The wreck comes on and the cannon goes
    // off in the same switch.
    world.RunFrames(8);
    EXPECT_TRUE(wreck.ActiveSelf());
    EXPECT_FALSE(cannon.GetGameObject().ActiveSelf());
    // A later hit on the dead cannon only schedules the same switch again.
    cannon.TakeDamage(10);
    world.RunFrames(8);
    // Damage to a dead cannon is no longer subtracted, or this would read -60.
    EXPECT_EQ(cannon.currentHealth, -50);
    EXPECT_TRUE(wreck.ActiveSelf());
}

TEST_F(WallCannon, WithoutAWreckItCannotDieAndKeepsFiring) {
    ASSERT_TRUE(ReachTurret());
    HalvekEnemyCannon& cannon = MakeCannon(false);
    cannon.deathEnable.Reset(nullptr);
    cannon.TakeDamage(700);
    // 700 is more than its 600 hit points, yet without a wreck to switch to it is never marked
    // dead.
    EXPECT_TRUE(cannon.isAlive);
    // Long enough to run past the first cycle of about 4 s and into another, so it is seen to
    // repeat after the fatal hit.
    ASSERT_TRUE(RunLevelSeconds(6.5));
    EXPECT_GE(EnemyShots(), 1u);
    EXPECT_TRUE(cannon.Cycling());
    EXPECT_TRUE(cannon.GetGameObject().ActiveSelf());
}

TEST_F(WallCannon, ItsPlacedShotHurtsAtEveryTouchFliesOnAndIsGoneAfterItsLife) {
    ASSERT_TRUE(ReachTurret());
    GameObject& shot = level.gameplay->GetScene().CreateGameObject("Cannon Shot");
    // Stays inactive until speed, life and damage are set, so it doesn't start its flight with
    // default values.
    shot.SetActive(false);
    shot.GetTransform().SetPosition(Head() + Vector3(0.0f, 0.0f, 3.0f));
    shot.GetTransform().SetRotation(Engine::Quat::LookRotation(Vector3(0.0f, 0.0f, -1.0f)));
    shot.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    auto& volume = shot.AddComponent<Engine::SphereCollider>();
    volume.SetRadius(0.1f);
    // A trigger reports touches without being stopped by them, and the kinematic body leaves its
    // movement to the projectile itself.
    volume.SetIsTrigger(true);
    auto& projectile = shot.AddComponent<Halvek::HalvekEnemyCannonProjectile>();
    // A distance for each step, not for each second: at 0.1 m a second it would cover only 0.15 m
    // in 90 frames, while the check below needs more than 4 m.
    projectile.speed = 0.1f;
    // Two seconds are 120 frames: the shot must still exist after 90 and be gone after 90 + 40 =
    // 130.
    projectile.life = 2.0f;
    projectile.damage = 5;
    // Reads as null once the object is destroyed, whereas the reference must not be used after
    // that.
    const Engine::Handle<GameObject> handle(&shot);
    shot.SetActive(true);
    world.RunFrames(90);
    ASSERT_NE(handle.Get(), nullptr);
    EXPECT_LT(Player().CurrentHp, 100) << "the head and the body it flew through";
    // How many colliders it touches on its way isn't fixed, so only whole hits of 5 are required.
    EXPECT_EQ((100 - Player().CurrentHp) % 5, 0);
    EXPECT_LT(shot.GetTransform().Position().z, Head().z - 1.0f) << "flew on";
    world.RunFrames(40);
    EXPECT_EQ(handle.Get(), nullptr);
}

}  // namespace
