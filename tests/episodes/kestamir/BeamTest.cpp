// The heat-vision beam and the enemies' health as the level runs them: the aim time per tick, the
// count kept across a look at the sky and restarted by anything else, the stun served in held-beam
// time, the press forgotten at the level's end, and typed damage with its single death.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "common/DissolveEnemy.h"
#include "episodes/kestamir/HeatVision.h"
#include "episodes/kestamir/KT_SpawnManager.h"
#include "episodes/kestamir/KmirWaypointFollower.h"
#include "episodes/kestamir/SkarnidHealth.h"
#include "framework/blocks/Pool.h"
#include "tests/episodes/kestamir/support/FlyingWorld.h"

namespace KestamirTest {
namespace {

using Engine::Vector3;
using Kestamir::DamageType;
using Kestamir::SkarnidHealth;

class BeamTest : public FlyingWorld {
protected:
    // Play begun with the course's direction turned round, so the player hovers while looking
    // along +z, where the test's enemies wait without a path.
    bool ReachAndHover() {
        if (!ReachKestamir()) return false;
        Manager().SetCurrentForwardLevelRotation(Engine::Quat::Euler(0.0f, 180.0f, 0.0f));
        world.RunFrames(2);
        return true;
    }
    SkarnidHealth& EnemyAt(const Vector3& offset) {
        const Vector3 eye = level.head->GetTransform().Position();
        Engine::GameObject* enemy = level.pool->Spawn(eye + offset, Engine::Quat::Identity());
        enemy->GetComponent<Kestamir::KmirWaypointFollower>()->SpawnAt(nullptr);
        return *enemy->GetComponent<SkarnidHealth>();
    }
    // Looks at a point ahead at the given offset from the eye.
    void LookAt(const Vector3& offset) {
        Hold().headRotation = Engine::Quat::LookRotation(offset);
        world.Step();
    }
    Kestamir::HeatVision& Beam() const { return *level.heatVision; }
    // Physics steps until the enemy's health changes; -1 when it does not within `max`.
    int StepsUntilDamaged(const SkarnidHealth& enemy, int max = 200) {
        const int start = enemy.Health();
        for (int i = 1; i <= max; ++i) {
            RunPhysicsSteps();
            if (enemy.Health() != start) return i;
        }
        return -1;
    }
};

TEST_F(BeamTest, FullPressBurnsATickForEachHalfSecondOfAimOnOneEnemy) {
    ASSERT_TRUE(ReachAndHover());
    SkarnidHealth& enemy = EnemyAt({0.0f, 0.0f, 60.0f});
    Press();
    ASSERT_TRUE(Beam().Burning());
    EXPECT_TRUE(Beam().leftBeam->ActiveSelf());
    const int steps = StepsUntilDamaged(enemy);
    EXPECT_GE(steps, 24);  // 0.5 s at 1/50 s a step, counted from the beam's first step
    EXPECT_LE(steps, 26);
    EXPECT_EQ(enemy.Health(), enemy.TotalHealth() - 100);
    EXPECT_EQ(StepsUntilDamaged(enemy), 25);  // the count starts again from 0
    EXPECT_TRUE(enemy.HasDied());
    EXPECT_EQ(Manager().KillList().size(), 1u);
    EXPECT_EQ(Manager().KillList()[0].Damage, DamageType::HeatVision);
    Release();
    RunPhysicsSteps();
    EXPECT_FALSE(Beam().Burning());
    EXPECT_FALSE(Beam().leftBeam->ActiveSelf());
    EXPECT_EQ(Beam().Amplitude, 0.0f);
}

TEST_F(BeamTest, LookAtTheSkyKeepsTheCountAnythingElseRestartsIt) {
    ASSERT_TRUE(ReachAndHover());
    SkarnidHealth& first = EnemyAt({0.0f, 0.0f, 60.0f});
    SkarnidHealth& second = EnemyAt({30.0f, 0.0f, 60.0f});
    Engine::GameObject& rock = level.course->CreateChild("Rock");
    rock.SetLayer(world.GetLayers().NameToLayer(KestamirScene::SkarnidLayer));
    rock.GetTransform().SetPosition(level.head->GetTransform().Position() + Vector3(-30.0f, 0.0f, 60.0f));
    rock.AddComponent<Engine::SphereCollider>().SetRadius(3.0f);
    Press();
    for (int i = 0; i < 15; ++i) RunPhysicsSteps();
    LookAt({0.0f, 60.0f, 20.0f});  // the sky: nothing hit, the target kept
    for (int i = 0; i < 5; ++i) RunPhysicsSteps();
    LookAt({0.0f, 0.0f, 60.0f});
    EXPECT_LE(StepsUntilDamaged(first), 11);
    EXPECT_EQ(first.Health(), first.TotalHealth() - 100);
    for (int i = 0; i < 15; ++i) RunPhysicsSteps();
    LookAt({30.0f, 0.0f, 60.0f});  // another enemy: its own count from 0
    EXPECT_GE(StepsUntilDamaged(second), 24);
    for (int i = 0; i < 15; ++i) RunPhysicsSteps();
    LookAt({-30.0f, 0.0f, 60.0f});  // a hit without health clears the target
    for (int i = 0; i < 3; ++i) RunPhysicsSteps();
    EXPECT_EQ(Beam().CurrentTargetHealth(), nullptr);
    LookAt({30.0f, 0.0f, 60.0f});
    EXPECT_GE(StepsUntilDamaged(second), 24);
}

// A stun is served in held-beam time; it hides the beam and burns nothing, and when it is over the
// beam goes on burning with its visuals left off until the next press.
TEST_F(BeamTest, StunHidesTheBeamForItsHeldTimeThenBurningGoesOn) {
    ASSERT_TRUE(ReachAndHover());
    SkarnidHealth& enemy = EnemyAt({0.0f, 0.0f, 60.0f});
    Beam().ApplyStunToHeatVision();  // not firing: served at the next press
    ASSERT_TRUE(RunLevelSeconds(2.0));
    Press();
    RunPhysicsSteps();
    EXPECT_TRUE(Beam().IsStunned());
    EXPECT_FALSE(Beam().leftBeam->ActiveSelf());
    const int steps = StepsUntilDamaged(enemy);
    // One second of stun (stunTimeOnDamage), then half a second of aim.
    EXPECT_GE(steps, 73);
    EXPECT_LE(steps, 77);
    EXPECT_FALSE(Beam().IsStunned());
    EXPECT_FALSE(Beam().leftBeam->ActiveSelf());
    EXPECT_TRUE(Beam().Burning());
}

TEST_F(BeamTest, PressHeldAtTheLevelsEndDoesNotKeepTheBeamOn) {
    ASSERT_TRUE(ReachAndHover());
    Press();
    ASSERT_TRUE(Beam().Burning());
    Manager().GameQuit();
    EXPECT_FALSE(Beam().TouchpadPressed());
    // The release comes after the handlers have gone; the beam must not burn on for want of it.
    Release();
    RunPhysicsSteps();
    EXPECT_FALSE(Beam().Burning());
}

TEST_F(BeamTest, TypedDamageKillsOnceAndTheDeathWaitTakesNoMore) {
    ASSERT_TRUE(ReachAndHover());
    SkarnidHealth& enemy = EnemyAt({0.0f, 0.0f, 60.0f});
    level.spawnManager->currentNumEnemies = 1;
    enemy.PunchDamage(50);
    enemy.SpeedBoostDamage(50);
    EXPECT_EQ(enemy.Health(), enemy.TotalHealth() - 100);
    EXPECT_FALSE(enemy.HasDied());
    enemy.EnvironmentKill();
    EXPECT_TRUE(enemy.HasDied());
    EXPECT_TRUE(enemy.dissolveBody->Enabled());
    const int left = enemy.Health();
    enemy.PunchDamage(500);
    enemy.HeathVisionDamage(500);
    EXPECT_EQ(enemy.Health(), left);
    ASSERT_EQ(Manager().KillList().size(), 1u);
    EXPECT_EQ(Manager().KillList()[0].Damage, DamageType::Environment);
    ASSERT_TRUE(RunLevelSeconds(1.1));
    EXPECT_FALSE(enemy.GetGameObject().ActiveSelf());
    EXPECT_FALSE(enemy.dissolveBody->Enabled());
    EXPECT_EQ(level.spawnManager->currentNumEnemies, 0);
    EXPECT_EQ(level.spawnManager->killedEnemies, 1);
}

}  // namespace
}  // namespace KestamirTest
