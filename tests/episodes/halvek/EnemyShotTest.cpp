// Enemy shots against the player, flown through the level's physics: a shot that passes the dodge
// volume and ends elsewhere is a dodge; a shield blocks it; the player's beam can shoot it down; the
// head takes its damage. The player's side's other volumes and the enemies themselves let it pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/halvek/HalvekEnemy.h"
#include "episodes/halvek/HalvekEnemyProjectile.h"
#include "episodes/halvek/ShieldHaptic.h"
#include "framework/blocks/Pool.h"
#include "tests/episodes/halvek/support/TurretWorld.h"

namespace {

using namespace HalvekTest;
using Halvek::HalvekEnemyProjectile;

class EnemyShot : public TurretWorld {
protected:
    Engine::Vector3 Head() const { return level.head->GetTransform().Find("HeadCollider")->Position(); }
    // A shot from `from` flying towards `to`.
    HalvekEnemyProjectile& Fire(const Engine::Vector3& from, const Engine::Vector3& to, bool turret = false) {
        auto& pool = turret ? *Hub().TurretProjectilePool : *Hub().EnemyProjectilePool;
        Engine::GameObject* shot = pool.Spawn(from, Engine::Quat::LookRotation(to - from));
        return *shot->GetComponent<HalvekEnemyProjectile>();
    }
    // A solid wall across the shots' way at `at`.
    Engine::GameObject& Wall(const Engine::Vector3& at, const char* name = "Wall") {
        Engine::GameObject& wall = level.gameplay->GetScene().CreateGameObject(name);
        wall.GetTransform().SetPosition(at);
        wall.AddComponent<Engine::BoxCollider>().SetSize(Engine::Vector3(4.0f, 4.0f, 0.3f));
        return wall;
    }
    bool Out(const HalvekEnemyProjectile& shot) const { return shot.GetGameObject().ActiveSelf(); }
    bool FlyOut(const HalvekEnemyProjectile& shot, int frames = 600) {
        return world.RunUntil([&] { return !Out(shot); }, frames);
    }
    // Ahead of the player, at the head's height, and beside the head inside the dodge volume.
    Engine::Vector3 Ahead(float metres) const { return Head() + Engine::Vector3(0.0f, 0.0f, metres); }
    Engine::Vector3 Beside(float metres) const { return Head() + Engine::Vector3(0.4f, 0.0f, metres); }
};

TEST_F(EnemyShot, AShotPastTheHeadThatEndsOnAWallBehindIsADodge) {
    ASSERT_TRUE(ReachTurret());
    Wall(Beside(-3.0f));
    HalvekEnemyProjectile& shot = Fire(Beside(6.0f), Beside(-6.0f));
    EXPECT_EQ(Player().EnemyProjectilesInRange.size(), 1u);
    ASSERT_TRUE(world.RunUntil([&] { return shot.Dodged(); }, 300));
    EXPECT_EQ(Score().currentProjecticleDodges, 0) << "counted when it ends";
    ASSERT_TRUE(FlyOut(shot));
    EXPECT_EQ(Score().currentProjecticleDodges, 1);
    EXPECT_EQ(Player().CurrentHp, 100);
    EXPECT_TRUE(Player().EnemyProjectilesInRange.empty());
    EXPECT_EQ(Hub().HitImpactPoolEnemyProjectile->SpawnedCount(), 1u) << "the wall's impact";
}

TEST_F(EnemyShot, AShotThatPassesAndRunsOutOfLifeIsADodgeToo) {
    ASSERT_TRUE(ReachTurret());
    HalvekEnemyProjectile& shot = Fire(Beside(3.0f), Beside(-3.0f));
    ASSERT_TRUE(FlyOut(shot, 8 * 60 + 60));
    EXPECT_EQ(Score().currentProjecticleDodges, 1);
}

TEST_F(EnemyShot, AHitOnTheHeadDamagesThePlayerPlaysTheHitPulsesAndIsNoDodge) {
    ASSERT_TRUE(ReachTurret());
    HalvekEnemyProjectile& shot = Fire(Ahead(6.0f), Head());
    ASSERT_TRUE(FlyOut(shot));
    EXPECT_EQ(Player().CurrentHp, 90);
    EXPECT_TRUE(Player().hapticRightDroneShotMe->IsPlaying());
    EXPECT_TRUE(Player().hapticLeftDroneShotMe->IsPlaying());
    EXPECT_EQ(Score().currentProjecticleDodges, 0);
    EXPECT_EQ(Audio().PlayedCount("Halvek_Player_Damage"), 1);

    // A turret's heavy shot: the heavy sound and the turret's pulses.
    HalvekEnemyProjectile& heavy = Fire(Ahead(6.0f), Head(), true);
    ASSERT_TRUE(FlyOut(heavy));
    EXPECT_EQ(Player().CurrentHp, 75);
    EXPECT_EQ(Audio().PlayedCount("Halvek_Player_HeavyDamage"), 1);
    EXPECT_TRUE(Player().hapticRightTurretShotMe->IsPlaying());
}

TEST_F(EnemyShot, ARaisedShieldBlocksTheShotWithItsHandsPulseAndCountsTheBlock) {
    ASSERT_TRUE(ReachTurret());
    Right().SetShield();
    world.Step();
    const Engine::Vector3 shield = level.rightArm->GetTransform().Find("Shield/ShieldCollider")->Position();
    HalvekEnemyProjectile& shot = Fire(shield + Engine::Vector3(0.0f, 0.0f, 6.0f), shield);
    ASSERT_TRUE(FlyOut(shot));
    EXPECT_EQ(Score().currentShieldBlocks, 1);
    EXPECT_EQ(Score().currentProjecticleDodges, 0) << "it had passed the dodge volume, but was blocked";
    EXPECT_EQ(Player().CurrentHp, 100);
    EXPECT_EQ(Audio().PlayedCount("Halvek_Shield_Block"), 1);
    auto* haptic = level.rightArm->GetTransform().Find("Shield/ShieldCollider")->GetGameObject().GetComponent<Halvek::ShieldHaptic>();
    EXPECT_TRUE(haptic->hapticRightShieldHit->IsPlaying());
}

// A shield collider the scene left without its pulse still blocks; it says so once.
TEST_F(EnemyShot, AShieldWithoutItsPulseStillBlocksAndSaysSoOnce) {
    adjust = [](auto& built) {
        Engine::GameObject& collider = built.rightArm->GetTransform().Find("Shield/ShieldCollider")->GetGameObject();
        collider.GetWorld().Destroy(*collider.template GetComponent<Halvek::ShieldHaptic>());
    };
    ASSERT_TRUE(ReachTurret());
    Engine::Log::Clear();
    Right().SetShield();
    world.Step();
    const Engine::Vector3 shield = level.rightArm->GetTransform().Find("Shield/ShieldCollider")->Position();
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(FlyOut(Fire(shield + Engine::Vector3(0.0f, 0.0f, 3.0f), shield)));
    EXPECT_EQ(Score().currentShieldBlocks, 2);
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error).size(), 1u);
}

// The player's beam: with the shot's despawn-on-hit it takes the shot down; without, the shot flies
// on through it, though the impact still shows.
TEST_F(EnemyShot, TheBeamTakesAShotDownOnlyWhenTheShotAllowsIt) {
    ASSERT_TRUE(ReachTurret());
    auto& impacts = *Hub().HitImpactPoolEnemyProjectile;
    for (bool despawns : {true, false}) {
        SCOPED_TRACE(despawns);
        Audio().ClearRecord();
        const Engine::Transform& emitter = Right().emitter->GetTransform();
        HalvekEnemyProjectile& shot = Fire(emitter.Position() + emitter.Forward() * 5.0f, emitter.Position());
        shot.projectileHitDespawns = despawns;
        Right().StartFiring();
        world.Step();
        Right().StopFiring();
        ASSERT_TRUE(world.RunUntil([&] { return impacts.SpawnedCount() > 0; }, 60)) << "they met";
        EXPECT_EQ(Out(shot), !despawns);
        EXPECT_EQ(Audio().PlayedCount("Halvek_Shot_Down"), despawns ? 1 : 0);
        if (Out(shot)) shot.poolMember->Pool()->DeSpawn(*shot.poolMember);
        EXPECT_EQ(Score().currentProjecticleDodges, 0);
        ASSERT_TRUE(world.RunUntil([&] { return impacts.SpawnedCount() == 0; }, 120));
    }
}

// What an enemy shot passes through without a stop: enemies, its own side's tag, the laser shield,
// the melee range, the play area.
TEST_F(EnemyShot, TheEnemiesAndThePlayersOtherVolumesLetItPass) {
    ASSERT_TRUE(ReachTurret());
    Engine::GameObject& enemy = Wall(Ahead(4.0f), "Drone");
    enemy.AddComponent<Halvek::HalvekEnemy>();
    Engine::GameObject& friendly = Wall(Ahead(3.0f), "Other Shot Volume");
    friendly.SetTag("Enemy");
    Engine::GameObject& laser = Wall(Ahead(2.0f), HalvekEnemyProjectile::LaserShieldName);
    HalvekEnemyProjectile& shot = Fire(Ahead(6.0f), Head());
    ASSERT_TRUE(FlyOut(shot));
    EXPECT_EQ(Player().CurrentHp, 90) << "it reached the head";
    EXPECT_EQ(Hub().HitImpactPoolEnemyProjectile->SpawnedCount(), 1u) << "one impact, the head's";
    (void)laser;
}

// For its first tenth of a second the shot's volume is off: a wall at the muzzle does not stop it.
TEST_F(EnemyShot, TheShotsVolumeIsOffForItsFirstTenthOfASecond) {
    ASSERT_TRUE(ReachTurret());
    Wall(Ahead(5.9f), "Muzzle Wall");
    HalvekEnemyProjectile& shot = Fire(Ahead(6.0f), Head());
    EXPECT_FALSE(shot.colliderActivate->Enabled());
    ASSERT_TRUE(RunLevelSeconds(0.15));
    EXPECT_TRUE(shot.colliderActivate->Enabled());
    EXPECT_TRUE(Out(shot)) << "passed the wall before its volume came on";
    ASSERT_TRUE(FlyOut(shot));
    EXPECT_EQ(Player().CurrentHp, 90);
    EXPECT_FALSE(shot.colliderActivate->Enabled()) << "off again in its pool";
}

// Shots stand still while the game clocks are paused: they fly a frame's distance times the
// timeline's scale, and their life waits on the timeline.
TEST_F(EnemyShot, AShotStandsStillWhileTheGameIsPaused) {
    ASSERT_TRUE(ReachTurret());
    HalvekEnemyProjectile& shot = Fire(Ahead(8.0f), Head());
    world.Step();
    Game().PauseGame(true);
    world.RunFrames(90);
    const Engine::Vector3 stood = shot.GetTransform().Position();
    world.RunFrames(600);
    EXPECT_EQ(shot.GetTransform().Position(), stood);
    EXPECT_TRUE(Out(shot));
    Game().PauseGame(false);
    ASSERT_TRUE(FlyOut(shot));
    EXPECT_EQ(Player().CurrentHp, 90);
}

}  // namespace
