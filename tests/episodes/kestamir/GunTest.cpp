// An enemy's gun as the level runs it: bursts and pauses on the physics clock, the look towards the
// player, the player leaving mid-burst, and a dead enemy falling silent.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "episodes/kestamir/KmirWaypointFollower.h"
#include "episodes/kestamir/SkarnidAnimController.h"
#include "episodes/kestamir/SkarnidAttack.h"
#include "episodes/kestamir/SkarnidAudioController.h"
#include "episodes/kestamir/SkarnidHealth.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/RayBasedProjectile.h"
#include "tests/episodes/kestamir/support/FlyingWorld.h"

namespace KestamirTest {
namespace {

using Engine::Vector3;

class GunTest : public FlyingWorld {
protected:
    struct Enemy {
        Engine::GameObject* root;
        Kestamir::SkarnidAttack* attack;
        QuorvexVR::Application::Game::RayBasedProjectile* gun;
        SkarnidAnimController* anim;
    };
    // Play begun with the course turned round, so the player hovers where it is.
    bool ReachAndHover() {
        if (!ReachKestamir()) return false;
        Manager().SetCurrentForwardLevelRotation(Engine::Quat::Euler(0.0f, 180.0f, 0.0f));
        world.RunFrames(2);
        return true;
    }
    Enemy EnemyAt(const Vector3& offset) {
        Engine::GameObject* enemy = level.pool->Spawn(RigPosition() + offset, Engine::Quat::Identity());
        enemy->GetComponent<Kestamir::KmirWaypointFollower>()->SpawnAt(nullptr);
        auto* attack = enemy->GetComponentInChildren<Kestamir::SkarnidAttack>();
        return {enemy, attack, attack->rayBasedProjectile.Get(), enemy->GetComponent<SkarnidAnimController>()};
    }
    // Seconds of the level clock until `done` holds.
    double SecondsUntil(const std::function<bool()>& done, double max = 10.0) {
        const double start = LevelTime();
        world.RunUntil([&] { return done() || LevelTime() - start > max; }, static_cast<int>(max * 60.0) + 60);
        return LevelTime() - start;
    }
};

// The volume's entry fires at once; the routine's first burst starts 0.25 s after its first step and
// lasts `fireTime`; then a pause of 0.8 to 1.0 times `approxFireRate`, a firing animation, 0.25 s.
TEST_F(GunTest, BurstsAndPausesFollowTheGunsTimes) {
    ASSERT_TRUE(ReachAndHover());
    const int shots = Played(Kestamir::SkarnidAudioController::GunFireEvent);
    Enemy enemy = EnemyAt({20.0f, 0.0f, 0.0f});
    ASSERT_TRUE(world.RunUntil([&] { return enemy.attack->Engaged(); }, 30));
    EXPECT_EQ(Played(Kestamir::SkarnidAudioController::GunFireEvent), shots + 1);
    EXPECT_TRUE(enemy.gun->IsFiringContinuously());
    EXPECT_GE(enemy.anim->FireSelect(), 1);
    EXPECT_LE(enemy.anim->FireSelect(), 3);
    const double first = SecondsUntil([&] { return !enemy.gun->IsFiringContinuously(); });
    EXPECT_NEAR(first, 0.25 + enemy.attack->fireTime, 0.05);
    EXPECT_EQ(enemy.anim->FireSelect(), 0);
    // With a burst longer than 0.55 of any pause, the look towards the player is set in every pause:
    // the enemy is to the right of the view.
    world.RunFrames(2);
    EXPECT_EQ(enemy.anim->IsLookingLeftRight(), 1);
    const double pause = SecondsUntil([&] { return enemy.gun->IsFiringContinuously(); });
    EXPECT_GE(pause, 0.8 * enemy.attack->approxFireRate + 0.25 - 0.05);
    EXPECT_LE(pause, 1.0 * enemy.attack->approxFireRate + 0.25 + 0.05);
    const double burst = SecondsUntil([&] { return !enemy.gun->IsFiringContinuously(); });
    EXPECT_NEAR(burst, enemy.attack->fireTime, 0.05);
}

TEST_F(GunTest, EnemiesOnEitherSideLookTowardsThePlayer) {
    ASSERT_TRUE(ReachAndHover());
    Enemy right = EnemyAt({20.0f, 0.0f, 0.0f});
    Enemy left = EnemyAt({-20.0f, 0.0f, 0.0f});
    ASSERT_TRUE(RunLevelSeconds(1.6));
    EXPECT_EQ(right.anim->IsLookingLeftRight(), 1);
    EXPECT_EQ(left.anim->IsLookingLeftRight(), 2);
}

TEST_F(GunTest, ShortBurstsSetNoLookAfterThem) {
    ASSERT_TRUE(ReachAndHover());
    Enemy enemy = EnemyAt({20.0f, 0.0f, 0.0f});
    enemy.attack->fireTime = 0.8f;  // not above 0.55 of the shortest pause, 1.6 s
    ASSERT_TRUE(world.RunUntil([&] { return enemy.attack->Engaged(); }, 30));
    SecondsUntil([&] { return !enemy.gun->IsFiringContinuously(); });
    for (int i = 0; i < 60; ++i) {
        world.Step();
        ASSERT_EQ(enemy.anim->IsLookingLeftRight(), 0);
    }
}

TEST_F(GunTest, LeavingMidBurstStopsTheFireAtOnce) {
    ASSERT_TRUE(ReachAndHover());
    Enemy enemy = EnemyAt({20.0f, 0.0f, 0.0f});
    ASSERT_TRUE(world.RunUntil([&] { return enemy.attack->Engaged() && enemy.attack->Firing(); }, 120));
    enemy.root->GetTransform().SetPosition(RigPosition() + Vector3(500.0f, 0.0f, 0.0f));
    ASSERT_TRUE(world.RunUntil([&] { return enemy.attack->Target() == nullptr; }, 10));
    EXPECT_FALSE(enemy.gun->IsFiringContinuously());
    EXPECT_EQ(enemy.anim->FireSelect(), 0);
    RunPhysicsSteps();
    RunPhysicsSteps();
    EXPECT_FALSE(enemy.attack->Engaged());
}

TEST_F(GunTest, DeadEnemyStopsFiringAtItsNextStep) {
    ASSERT_TRUE(ReachAndHover());
    Enemy enemy = EnemyAt({20.0f, 0.0f, 0.0f});
    ASSERT_TRUE(world.RunUntil([&] { return enemy.attack->Engaged(); }, 30));
    enemy.root->GetComponent<Kestamir::SkarnidHealth>()->PunchDamage(10000);
    RunPhysicsSteps();
    RunPhysicsSteps();
    EXPECT_FALSE(enemy.attack->Engaged());
    EXPECT_FALSE(enemy.gun->IsFiringContinuously());
}

// Entering again while a burst routine runs replaces it: one routine, one cadence.
TEST_F(GunTest, EnteringAgainKeepsOneBurstRoutine) {
    ASSERT_TRUE(ReachAndHover());
    Enemy enemy = EnemyAt({20.0f, 0.0f, 0.0f});
    ASSERT_TRUE(world.RunUntil([&] { return enemy.attack->Engaged(); }, 30));
    Engine::Collider& body = *level.rig->GetComponent<Engine::SphereCollider>();
    enemy.attack->OnVolumeExit(body);
    enemy.attack->OnVolumeEnter(body);
    enemy.attack->OnVolumeEnter(body);
    EXPECT_EQ(enemy.attack->RunningRoutineCount(), 1u);
    RunPhysicsSteps();
    EXPECT_EQ(enemy.attack->RunningRoutineCount(), 1u);
}

}  // namespace
}  // namespace KestamirTest
