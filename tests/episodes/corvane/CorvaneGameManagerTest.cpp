// The car level's game manager on the test track: the score record from the counters, the track
// time and the player's health, the kill-multiplier chain, bridge collisions, the enemies' start
// after the countdown, and scores taken only once.
#include <gtest/gtest.h>

#include <string>

#include "common/game/VelmoraScore.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "framework/blocks/ObjectHealth.h"
#include "tests/episodes/corvane/support/TrackWorld.h"

namespace CorvaneTest {
namespace {

using Common::Game::VelmoraScore;
using Corvane::CorvaneGameManager;

class Manager : public TrackWorld {
protected:
    Manager() {
        tuning.enemies = 6;
        tuning.playerDrives = false;
        tuning.enemiesDrive = false;
    }
    CorvaneGameManager& Game() const { return *track.manager; }
    QuorvexVR::Application::Game::ObjectHealth& Health() const { return *Game().PlayerHealth(); }
    const VelmoraScore& Score() const { return Game().GetScore<VelmoraScore>(); }
    // Runs frames until the track timer has counted `seconds`.
    void RunTrackTime(float seconds) {
        world.RunUntil([&] { return Game().TotalTrackTime() >= seconds; }, static_cast<int>(seconds * 60.0f) + 120);
    }
};

TEST_F(Manager, TheScoreRecordAddsKillsHealthAndTheTimeUnderNinetySeconds) {
    Load();
    ASSERT_NE(Game().PlayerHealth(), nullptr);
    Game().SetGunKills(10);
    Game().SetRamKills(4);
    RunTrackTime(75.5f);
    EXPECT_LT(Game().TotalTrackTime(), 75.6f);
    EXPECT_EQ(Game().CurrentGameplayTime(), "01:15");
    Game().GameQuit();
    EXPECT_EQ(Score().BaseScore, 10 * 25225 + 4 * 50550 + 196500);
    EXPECT_EQ(Score().TimeBonus, 500 * 14);
    EXPECT_EQ(Score().Bonus, 0);
    EXPECT_EQ(Score().Negatives, 0);
    EXPECT_EQ(Score().FinalScore, 10 * 25225 + 4 * 50550 + 196500 + 500 * 14);
    EXPECT_FALSE(Game().TotalTrackTimerOn());
}

struct HealthShareCase {
    const char* what;
    int total, health;
    int share;
};

// One test per case: each drives 90 s of track, which in the sanitizer build is long enough that
// the cases are better run side by side.
class HealthShare : public Manager, public ::testing::WithParamInterface<HealthShareCase> {};

TEST_P(HealthShare, TheHealthShareIsTruncatedAndNoneIsPaidForADeadOrHealthlessCar) {
    const HealthShareCase& c = GetParam();
    setUp = [&](Engine::Scene&) { track.player.root->GetComponent<QuorvexVR::Application::Game::ObjectHealth>()->totalHealth = c.total; };
    Load();
    if (c.total > 0) Health().SetHealth(c.health);
    RunTrackTime(90.0f);  // no time bonus
    Game().GameQuit();
    EXPECT_EQ(Score().TimeBonus, 0);
    EXPECT_EQ(Score().BaseScore, c.share);
}

INSTANTIATE_TEST_SUITE_P(Cases, HealthShare,
                         ::testing::Values(HealthShareCase{"PartHealth", 100, 37, 72705},  // 0.37 x 196500, truncated
                                           HealthShareCase{"Full", 1000, 1000, 196500},
                                           HealthShareCase{"DiedRefilled", 100, 0, 0},
                                           HealthShareCase{"NoTotal", 0, 0, 0}),
                         [](const ::testing::TestParamInfo<HealthShareCase>& info) { return std::string(info.param.what); });

TEST_F(Manager, KillsInsideTheirWindowsClimbTheMultiplierChainAndALateOneStartsItAgain) {
    Load();
    const int counted[] = {1, 2, 4, 6, 8, 8};
    int total = 0;
    for (int points : counted) {
        Game().IncrementGunKills();
        total += points;
        EXPECT_EQ(Game().GunKills(), total);
        RunSeconds(1.0);  // inside the 3 s window
    }
    EXPECT_EQ(Game().Multiplier(), 8);
    RunSeconds(Game().multiplier8time);  // the window runs out
    EXPECT_EQ(Game().Multiplier(), 1);
    Game().IncrementRamKills();
    EXPECT_EQ(Game().RamKills(), 1);
    EXPECT_EQ(Game().Multiplier(), 2);
}

TEST_F(Manager, BridgeCollisionsWithinASecondCountOnceASecondAfterTheFirst) {
    Load();
    Game().IncrementGunKills();
    Game().IncrementGunKills();
    ASSERT_EQ(Game().Multiplier(), 4);
    Game().IncrementScoreBridgeCollision();
    RunSeconds(0.5);
    Game().IncrementScoreBridgeCollision();
    EXPECT_EQ(Game().BridgeCollisions(), 0);
    RunSeconds(0.6);
    EXPECT_EQ(Game().BridgeCollisions(), 1);
    EXPECT_EQ(Game().Multiplier(), 1);
    Game().IncrementGunKills();  // counts 1, and the chain starts at 2 again
    EXPECT_EQ(Game().GunKills(), 1 + 2 + 1);
    EXPECT_EQ(Game().Multiplier(), 2);
    RunSeconds(1.5);
    EXPECT_EQ(Game().BridgeCollisions(), 1);
    Game().GameQuit();
    EXPECT_EQ(Score().Negatives, -4350);
}

TEST_F(Manager, TheEnemyCarsStartALittleOverTwoSecondsIntoTheCountdown) {
    Load();
    Game().CountDownStarted();
    RunSeconds(1.9);
    for (auto& enemy : track.enemies) EXPECT_FALSE(enemy.driver->Driving());
    RunSeconds(0.2);
    for (auto& enemy : track.enemies) EXPECT_TRUE(enemy.driver->Driving());
}

TEST_F(Manager, ScoresAreTakenOnceWhenTheGameFirstQuits) {
    Load();
    Game().SetGunKills(2);
    RunSeconds(0.1);
    Game().GameQuit();
    const int first = Score().FinalScore;
    Game().SetGunKills(20);
    RunSeconds(0.1);
    Game().GameQuit();
    EXPECT_EQ(Score().FinalScore, first);
    EXPECT_EQ(Score().BaseScore, 2 * 25225 + 196500);
}

}  // namespace
}  // namespace CorvaneTest
