// The turret level's shot director: its marks let one shot cycle, one automatic spawn a cycle, one
// requested spawn and one shooter reset be pending at a time; no spawn ever happens at the limit
// (an unset limit of 0 included) or at three shooters; the same shooter never fires twice running,
// a lone one again only after its reset; off-screen turns pick only off-screen shooters.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "tests/episodes/halvek/support/DroneWorld.h"

namespace {

using namespace HalvekTest;
using Engine::Vector3;

class ShotDirector : public DroneWorld {
protected:
    // Single drones from the director's own place, far out of its range.
    void SpawnSingles(int limit) {
        Director().useFlocking = false;
        Director().DroneLimitSet(limit);
        Director().AddToSpawnerPool(0);
    }
    // A drone `metres` ahead of the player's head and `side` metres to its right.
    Engine::GameObject& DroneInView(float side, float metres = 3.0f) {
        const Engine::Transform& head = world.MainCamera()->GetTransform();
        return SpawnDrone(head.Position() + head.Forward() * metres + head.Rotation() * Vector3(side, 0.0f, 0.0f));
    }
    // Counts the attack orders each drone receives, in order.
    void WatchAttacks(Engine::GameObject& drone) {
        Shooter(drone).enemyEquipWeapon.AddListener([this, d = &drone] { attacks.push_back(d); });
    }
    std::vector<Engine::GameObject*> attacks;
};

TEST_F(ShotDirector, NothingSpawnsAtTheLimitWhichIsZeroUntilTheScriptSetsOne) {
    ASSERT_TRUE(ReachTurret());
    SpawnSingles(0);
    ASSERT_TRUE(RunLevelSeconds(5.0));
    EXPECT_TRUE(Director().cannotGenerateEnemies);
    EXPECT_EQ(Drones().SpawnedCount(), 0u);
    // The one automatic spawn before any shooter was spent at the limit of 0: with no shooter there is
    // no cycle to end and clear it, so a later limit brings only requested spawns.
    Director().DroneLimitSet(5);
    ASSERT_TRUE(RunLevelSeconds(2.0));
    EXPECT_FALSE(Director().cannotGenerateEnemies);
    EXPECT_EQ(Drones().SpawnedCount(), 0u);
    Director().SpawnManualFromPool();
    ASSERT_TRUE(RunLevelSeconds(1.0));
    EXPECT_EQ(Drones().SpawnedCount(), 1u);
}

TEST_F(ShotDirector, AutomaticSpawnsComeOnceAShotCycleAndNeverAtThreeShooters) {
    ASSERT_TRUE(ReachTurret());
    SpawnSingles(20);
    // The first spawn 0.7 s in; its shooter starts a 3 s cycle, and the next spawn waits for its end.
    struct Mark {
        double seconds;
        std::size_t drones;
    };
    const double start = LevelTime();
    for (const Mark& mark : {Mark{0.6, 0}, Mark{0.8, 1}, Mark{3.6, 1}, Mark{4.6, 2}, Mark{8.3, 3}, Mark{20.0, 3}}) {
        SCOPED_TRACE(mark.seconds);
        ASSERT_TRUE(RunLevelSeconds(start + mark.seconds - LevelTime()));
        EXPECT_EQ(Drones().SpawnedCount(), mark.drones);
    }
    EXPECT_TRUE(Director().cannotGenerateEnemies);
    EXPECT_EQ(Director().enemiesTotal, 3);
}

TEST_F(ShotDirector, ARequestedSpawnIsPendingOnceAndExtraDronesTripleIt) {
    ASSERT_TRUE(ReachTurret());
    SpawnSingles(10);
    Director().EnableDroneLimit(false);
    for (bool extra : {false, true}) {
        SCOPED_TRACE(extra);
        const std::size_t before = Drones().SpawnedCount();
        Director().SetExtraDrones(extra);
        for (int i = 0; i < 3; ++i) Director().SpawnManualFromPool();
        EXPECT_TRUE(Director().manualSpawnTimerActive);
        ASSERT_TRUE(RunLevelSeconds(1.0));
        EXPECT_FALSE(Director().manualSpawnTimerActive);
        EXPECT_EQ(Drones().SpawnedCount() - before, extra ? 3u : 1u);
    }
}

TEST_F(ShotDirector, TheSameShooterNeverAttacksTwiceRunning) {
    ASSERT_TRUE(ReachTurret());
    Engine::GameObject& left = DroneInView(-0.3f);
    Engine::GameObject& right = DroneInView(0.3f);
    WatchAttacks(left);
    WatchAttacks(right);
    Director().EnableDroneShooting(true);
    ASSERT_TRUE(RunLevelSeconds(3.0 * 12 + 0.5));
    ASSERT_GE(attacks.size(), 4u);
    for (std::size_t i = 1; i < attacks.size(); ++i) EXPECT_NE(attacks[i], attacks[i - 1]) << i;
}

TEST_F(ShotDirector, ALoneShooterAttacksAgainOnlyAfterItsFiveSecondReset) {
    ASSERT_TRUE(ReachTurret());
    Engine::GameObject& drone = DroneInView(0.0f);
    WatchAttacks(drone);
    Director().EnableDroneShooting(true);
    // Cycles end at 3, 6, 9 and 12 s; the resets come at 5 and 10 s.
    struct Mark {
        double seconds;
        std::size_t attacks;
    };
    const double start = LevelTime();
    for (const Mark& mark : {Mark{2.9, 0}, Mark{3.1, 1}, Mark{6.1, 2}, Mark{9.1, 2}, Mark{12.1, 3}}) {
        SCOPED_TRACE(mark.seconds);
        ASSERT_TRUE(RunLevelSeconds(start + mark.seconds - LevelTime()));
        EXPECT_EQ(attacks.size(), mark.attacks);
    }
}

TEST_F(ShotDirector, OffScreenTurnsPickOnlyOffScreenShootersAndAStoppedDirectorPicksNone) {
    ASSERT_TRUE(ReachTurret());
    Engine::GameObject& inView = DroneInView(0.0f);
    WatchAttacks(inView);
    Director().EnableDroneShooting(true);
    Director().canShootFromOffscreen = true;
    Director().OffscnShotEvery = 1;
    ASSERT_TRUE(RunLevelSeconds(6.5));
    EXPECT_TRUE(attacks.empty());
    EXPECT_EQ(Director().enemyShooterListInView.size(), 1u);
    // Behind the player's head: the off-screen turn takes it.
    Engine::GameObject& behind = DroneInView(0.0f, -3.0f);
    WatchAttacks(behind);
    ASSERT_TRUE(RunLevelSeconds(3.0));
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_EQ(attacks.front(), &behind);
    // Stopped: the cycles go on, nobody is told to attack, the view lists stay as they were.
    Director().EnableDroneShooting(false);
    Director().ResetJustShot();
    ASSERT_TRUE(RunLevelSeconds(6.5));
    EXPECT_EQ(attacks.size(), 1u);
    EXPECT_EQ(Director().enemyShooterListOutView.size(), 1u);
}

TEST_F(ShotDirector, TheHarderDifficultyPutsTheDirectorInModeOne) {
    ASSERT_TRUE(ReachTurret());
    EXPECT_FALSE(Director().useExtraDrones);
    Game().krivDiffSettings.Invoke();
    EXPECT_FLOAT_EQ(Director().shotMod, 1.5f);
    EXPECT_TRUE(Director().useExtraDrones);
}

TEST_F(ShotDirector, DifficultyModesSetTheirOffsetsAndModeOneKeepsTheRestOfModeTwo) {
    ASSERT_TRUE(ReachTurret());
    Halvek::ShotController& director = Director();
    director.ModeChange(2);
    director.ModeChange(1);
    director.ModeChange(7);
    EXPECT_FLOAT_EQ(director.shotMod, 1.5f);
    EXPECT_TRUE(director.useExtraDrones);
    EXPECT_EQ(director.maxMod, 11);
    EXPECT_FLOAT_EQ(director.rangeMod, 37.0f);
    EXPECT_EQ(director.lessThanMod, 4);
    EXPECT_FLOAT_EQ(director.betweenMod, -2.25f);
}

}  // namespace
