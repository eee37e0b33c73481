// The turret level's score: kill points at a multiplier that rises every fifth kill and falls back on
// every hit, the time bonus by whole seconds of play, the blocks and dodges, and the penalty for the
// hit points lost, which never turns into a bonus.
#include <gtest/gtest.h>

#include <vector>

#include "common/game/VelmoraScore.h"
#include "tests/episodes/halvek/support/TurretWorld.h"

namespace {

using namespace HalvekTest;

class Scoring : public TurretWorld {
protected:
    Common::Game::VelmoraScore& Result() { return Game().GetScore<Common::Game::VelmoraScore>(); }
};

TEST_F(Scoring, KillsScoreAtTheMultiplierInForceWhichRisesEveryFifthKillAndFallsOnAHit) {
    ASSERT_TRUE(ReachTurret());
    // 'k' a kill of 100 points, 'h' a hit on the player.
    struct Case {
        const char* events;
        int base;
        int multiplier;
        int kills;
    };
    const Case cases[] = {
        {"kkkk", 400, 1, 4},
        {"kkkkk", 500, 2, 5},
        {"kkkkkkkkkk", 500 + 1000, 3, 10},
        // The hit after the seventh kill: the eighth to tenth score at x1, the tenth raises it to 2.
        {"kkkkkkkhkkk", 500 + 400 + 300, 2, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events);
        auto& score = Score();
        score.currentBaseScore = 0;
        score.enemyKills = 0;
        score.pointMultiplier = 1;
        Player().CurrentHp = 100;
        for (const char* e = c.events; *e; ++e) {
            if (*e == 'k') score.AddPointsToScore(100);
            else Player().TakeDamage(1);
        }
        EXPECT_EQ(score.currentBaseScore, c.base);
        EXPECT_EQ(score.pointMultiplier, c.multiplier);
        EXPECT_EQ(score.enemyKills, c.kills);
    }
}

TEST_F(Scoring, TheTimeBonusIsFullBelowFortySecondsAndGoneFromNinety) {
    ASSERT_TRUE(ReachTurret());
    struct Case {
        int seconds;
        bool dead;
        int bonus;
    };
    for (const Case& c : {Case{0, false, 10000}, Case{39, false, 10000}, Case{40, false, 10000}, Case{41, false, 9800},
                          Case{89, false, 200}, Case{90, false, 0}, Case{300, false, 0}, Case{10, true, 0}}) {
        SCOPED_TRACE(c.seconds);
        Score().SetCurrentTimeInSeconds(c.seconds);
        EXPECT_EQ(Score().CalculateTimeBonus(c.dead), c.bonus);
    }
}

// What the penalty gives for the hit points left against the maximum of 100. Where the difficulty
// or god mode left more than the maximum, the penalty is 0, not a bonus.
TEST_F(Scoring, TheHitPointPenaltyCountsOnlyHitPointsLost) {
    ASSERT_TRUE(ReachTurret());
    struct Case {
        const char* name;
        int hitPoints;
        int negatives;
    };
    const Case cases[] = {
        {"untouched", 100, 0},
        {"half", 50, -1250},
        {"down", 0, -2500},
        {"hard difficulty, untouched", 70, -750},
        {"venue difficulty, 150 left", 150, 0},
        {"god mode", 99999, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player().CurrentHp = c.hitPoints;
        EXPECT_EQ(Score().CalculateNegatives(), c.negatives);
    }
}

TEST_F(Scoring, TheFinalScoreAddsKillsBlocksDodgesTimeAndPenalty) {
    ASSERT_TRUE(ReachTurret());
    auto& score = Score();
    for (int i = 0; i < 6; ++i) score.AddPointsToScore(100);
    score.IncreaseNumberOfShieldBlocks();
    score.IncreaseNumberOfShieldBlocks();
    score.IncreaseNumberOfProjecticleDodges();
    Player().ModeChange(2);  // 70 of 100
    score.SetCurrentTimeInSeconds(45);
    EXPECT_EQ(score.CalculateOtherBonus(), 2 * 500 + 1000);
    Hub().GameOver(false);
    // The play-time clock stopped with the end of play and the score kept the seconds it had.
    EXPECT_TRUE(Result().Win);
    EXPECT_EQ(Result().BaseScore, 500 + 200);
    EXPECT_EQ(Result().Bonus, 2000);
    EXPECT_EQ(Result().Negatives, -750);
    EXPECT_EQ(Result().TimeBonus, 9000);
    EXPECT_EQ(Result().FinalScore, 700 + 2000 - 750 + 9000);
    EXPECT_EQ(Result().EfficiencyValue, 0);
}

TEST_F(Scoring, ThePlayTimeClockStandsStillWhileTheGameClockIsPausedAndRestartsFromZero) {
    ASSERT_TRUE(ReachTurret());
    ASSERT_TRUE(RunLevelSeconds(2.5));
    EXPECT_EQ(Score().currentTimeInSeconds, 2);
    Game().PauseGame(true);
    world.RunFrames(600);
    const int held = Score().currentTimeInSeconds;
    EXPECT_LE(held, 3);
    world.RunFrames(60);
    EXPECT_EQ(Score().currentTimeInSeconds, held);
    Game().PauseGame(false);
    Score().StartTimeKeeper();
    world.RunFrames(2);
    EXPECT_EQ(Score().currentTimeInSeconds, 0);
    Score().StopTimeKeeper();
    EXPECT_FALSE(Score().TimeKeeperRunning());
}

}  // namespace
