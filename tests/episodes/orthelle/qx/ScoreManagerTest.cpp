// The arena's scoring played through the scene: points by type with the streak and form
// multipliers, the best score kept in the preference store, and the exact score log at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/game/VelmoraScore.h"
#include "engine/core/Log.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/TowerHealth.h"
#include "tests/episodes/orthelle/support/ArenaWorld.h"

namespace {

using namespace OrthelleTest;
using Orthelle::PlayerForm;
using Orthelle::ScoreTypes;
using Orthelle::QX::PlayerHealth;
using Orthelle::QX::TowerHealth;
using Lines = std::vector<std::string>;

// Scores kills and other awards in the running arena and checks the points, the streak, the stored
// best score and the record left at the end of the match. SetUp waits for the intro to finish,
// removes its enemies and zeroes the kill counters, since those feed the streak and the bonus.
// Kill() makes a single scored kill and returns its points, WinAt() ends the match at a chosen
// time, and ScoreLog() cuts the written score lines out of the engine log. Losses are brought
// about through the player's health instead.
class ArenaScoring : public ArenaWorld {
protected:

    void SetUp() override {
        ASSERT_TRUE(ReachArena());
        ASSERT_TRUE(world.RunUntil([&] { return intro.back()->ActiveSelf(); }, 600));
        KillAll();
        ASSERT_FALSE(QX().IntroActive());
        // The intro's kills are not part of the cases below.
        Score().EnemiesKilled = 0;
        Score().SkarnidsKilledWithoutTakingDamage = 0;
    }

    // One kill as the game makes it: the blow's points land, then the enemy leaves the list.
    int Kill() {
        Engine::GameObject& enemy = StandIn("Enemy");
        enemy.SetActive(true);
        // The points are taken as a difference, so the result does not depend on the score reached
        // by earlier kills.
        const int before = Score().Score();
        Score().updateScore(ScoreTypes::kill);
        const int points = Score().Score() - before;
        enemy.SetActive(false);
        return points;
    }

    // The score log from its first line to the empty line after the time bonus.
    static Lines ScoreLog() {
        const Lines all = Engine::Log::Lines();
        // Without a start line the result is empty. Without a time bonus heading it runs to the
        // end of the log; otherwise it takes that heading and the two lines after it.
        auto begin = std::find(all.begin(), all.end(), "***** BEGINNING SCORE LOG *****");
        if (begin == all.end()) return {};
        auto time = std::find(begin, all.end(), "***** TIME BONUS *****");
        return Lines(begin, std::min(all.end(), time + (time == all.end() ? 0 : 3)));
    }

    // Ends the match as a win with the timer at `seconds`.
    void WinAt(float seconds) {
        Engine::GameObject& last = StandIn("Last Enemy");
        last.SetActive(true);
        // The time is set and marked finished while the last enemy is still active. Switching that
        // enemy off is the final step, so the chosen time is in place when the scores are saved.
        QX().SetGameTimer(seconds);
        QX().SetGameTimerFinished(true);
        last.SetActive(false);
    }

    const Common::Game::VelmoraScore& Result() const { return Manager()->GetScore<Common::Game::VelmoraScore>(); }

};

TEST_F(ArenaScoring, KillsScoreByTheUntouchedStreakAndAHitOnThePlayerResetsIt) {
    std::vector<int> points;
    for (int i = 0; i < 11; ++i) points.push_back(Kill());
    // A kill is paid at the multiplier earned by the kills before it: the fifth still gives 500,
    // the sixth gives 1000 after five, and the eleventh gives 2000 after ten.
    EXPECT_EQ(points, (std::vector<int>{500, 500, 500, 500, 500, 1000, 1000, 1000, 1000, 1000, 2000}));
    EXPECT_EQ(Score().CurrUntouchedMult(), 4);

    PlayerHealth::Instance()->TakeDamage(5);
    EXPECT_FALSE(Score().FirstUntouchedIntervalComplete());
    EXPECT_EQ(Score().SkarnidsKilledWithoutTakingDamage, 0);
    EXPECT_EQ(Score().TrackKillCountResets(), 1);
    EXPECT_EQ(Kill(), 500);
    // The streak starts again from its first step: five kills at x1 in all, then x2, not the x4
    // the streak had reached before the hit.
    std::vector<int> again;
    for (int i = 0; i < 5; ++i) again.push_back(Kill());
    // Together with the single kill above, these are kills one to six since the hit, so only the
    // last of them is paid double.
    EXPECT_EQ(again, (std::vector<int>{500, 500, 500, 500, 1000}));
}

// A score manager switched off hears nothing of the player's health: a hit then neither ends its
// streak nor counts as a reset; switched on again, it hears the next one.
TEST_F(ArenaScoring, ASwitchedOffScoreManagerIgnoresThePlayersHits) {
    for (int i = 0; i < 6; ++i) Kill();
    ASSERT_TRUE(Score().FirstUntouchedIntervalComplete());
    Score().SetEnabled(false);
    PlayerHealth::Instance()->TakeDamage(5);
    EXPECT_TRUE(Score().FirstUntouchedIntervalComplete());
    // Six kills take the streak past its first step at five, and the count must survive the
    // unheard hit unchanged.
    EXPECT_EQ(Score().SkarnidsKilledWithoutTakingDamage, 6);
    EXPECT_EQ(Score().TrackKillCountResets(), 0);
    Score().SetEnabled(true);
    PlayerHealth::Instance()->TakeDamage(5);
    EXPECT_FALSE(Score().FirstUntouchedIntervalComplete());
    // One reset for two hits: the hit taken while the manager was off is not made up for when it
    // is switched on again.
    EXPECT_EQ(Score().TrackKillCountResets(), 1);
}

TEST_F(ArenaScoring, EachTypeScoresItsPointsTimesTheFormOrStreakMultiplierExceptTheWaveBonus) {
    struct Case {
        ScoreTypes type;
        bool goddess;
        bool streak;
        int points;
    };
    // The goddess form multiplies by 5 and the first streak step by 2, but they do not combine: a
    // kill with both gives 500 x 5 = 2500, not 5000. The wave bonus stays at 1000 under both, and
    // a value outside the enum scores nothing.
    const Case cases[] = {
        {ScoreTypes::hit, false, false, 10},         {ScoreTypes::shieldDash, false, false, 50},
        {ScoreTypes::swordDash, false, false, 50},   {ScoreTypes::boosh, false, false, 100},
        {ScoreTypes::punch, false, false, 75},       {ScoreTypes::kill, false, false, 500},
        {ScoreTypes::hit, false, true, 20},          {ScoreTypes::punch, false, true, 150},
        {ScoreTypes::kill, true, false, 2500},       {ScoreTypes::kill, true, true, 2500},
        {ScoreTypes::boosh, true, false, 500},       {ScoreTypes::waveClear, false, false, 1000},
        {ScoreTypes::waveClear, true, true, 1000},   {static_cast<ScoreTypes>(42), false, false, 0},
    };
    for (const Case& c : cases) {
        // Five untouched kills reach the first streak step (x2).
        PlayerHealth::Instance()->TakeDamage(1);
        // The hit above ends any streak left by the row before, so rows without a streak start
        // from none and the others have exactly five kills.
        if (c.streak)
            for (int i = 0; i < 5; ++i) Kill();
        QX().SetCurrentForm(c.goddess ? PlayerForm::goddess : PlayerForm::human);
        int raisedScore = -1;
        // Declared after raisedScore, so it is destroyed first at the end of each row, while the
        // variable its lambda refers to still exists.
        auto heard = Orthelle::QX::ScoreManager::ScoreUpdated.In(world).Subscribe(
            Engine::Delegate<int, int>::Make(this, "score", [&](int s, int) { raisedScore = s; }));
        // Read after the streak's kills, so their points do not count towards the award being
        // checked.
        const int before = Score().Score();
        Score().updateScore(c.type);
        EXPECT_EQ(Score().Score() - before, c.points) << static_cast<int>(c.type) << " goddess " << c.goddess;
        // Holds for the unknown type too: the event is raised even when the award is 0, or
        // raisedScore would still be -1.
        EXPECT_EQ(raisedScore, Score().Score());
    }
}

TEST_F(ArenaScoring, TheBestScoreIsKeptUnderItsBareKeyFromTheFirstAward) {
    EXPECT_FALSE(world.GetPreferences().HasKey("HighScore"));
    EXPECT_EQ(Score().HighScore(), 0);
    Score().updateScore(ScoreTypes::hit);
    // The best score is written with the award itself, not at the end of the match.
    EXPECT_EQ(world.GetPreferences().GetInt("HighScore"), 10);
    EXPECT_EQ(Score().HighScore(), 10);
}

TEST_F(ArenaScoring, AWonMatchWritesTheScoreLogAndFillsTheScoreRecord) {
    Score().EnemiesKilled = 20;
    Score().EnemiesKilledByShield = 4;
    Score().AttacksBlockedWithShield = 3;
    Score().UpdateMaxEnemiesKilledWithBooshAtOnce(5);
    // A smaller group does not replace the maximum, so the log still reports 5.
    Score().UpdateMaxEnemiesKilledWithBooshAtOnce(2);
    const int running = Score().Score();
    WinAt(300.0f);
    // The weights show in the lines: 20 x 2 = 40, 4 x 4 = 16, 5 x 10 = 50 and 3 x 1 = 3, which add
    // up to 109. The bonus multiplier of 5 then makes 545.
    EXPECT_EQ(ScoreLog(), (Lines{"***** BEGINNING SCORE LOG *****",
                                 "",
                                 "***** NEGATIVES *****",
                                 "Remaining Tower Health: 1000",
                                 "Remaining Player Health: 100",
                                 "# of Killstreak Resets: 0",
                                 "Health Score before Mult: 0, with mult: 0",
                                 "",
                                 "***** PERFORMANCE BONUSES *****",
                                 "Enemies Killed: 20, with mult: 40",
                                 "Enemies Killed by Shield: 4, with mult: 16",
                                 "Enemies Killed by Sword Dash: 0, with mult: 0",
                                 "Enemies Killed by Shield Dash: 0, with mult: 0",
                                 "Max Enemies Killed with Boosh at Once: 5, with mult: 50",
                                 "Attacks Blocked with Shield: 3, with mult: 3",
                                 "Attacks Blocked with Bracers: 0, with mult: 0",
                                 "Total Before Multiplier: 109, with mult: 545",
                                 "",
                                 "***** TIME BONUS *****",
                                 "Time Elapsed: 300",
                                 ""}));
    const auto& record = Result();
    EXPECT_TRUE(record.Win);
    EXPECT_EQ(record.BaseScore, running);
    EXPECT_EQ(record.Negatives, 0);
    EXPECT_EQ(record.Bonus, 545);
    // Ten points for each second: 300 x 10.
    EXPECT_EQ(record.TimeBonus, 3000);
    EXPECT_EQ(record.FinalScore, running + 545 + 3000);
    EXPECT_EQ(world.GetPreferences().GetInt("HighScore"), record.FinalScore);
}

TEST_F(ArenaScoring, ALostMatchChargesTheHealthLostAndTheStreakResets) {
    TowerHealth::Instance()->TakeDamage(600);
    PlayerHealth::Instance()->TakeDamage(80);
    PlayerHealth::Instance()->TakeDamage(10);
    ASSERT_FALSE(Manager()->MatchEnded());
    QX().SetGameTimer(123.75f);
    // The fatal hit's own reset comes after the scores are saved.
    PlayerHealth::Instance()->TakeDamage(25);
    ASSERT_TRUE(Manager()->MatchEnded());
    const Lines log = ScoreLog();
    ASSERT_GE(log.size(), 7u);
    EXPECT_EQ(Lines(log.begin() + 2, log.begin() + 7),
              (Lines{"***** NEGATIVES *****", "Remaining Tower Health: 400", "Remaining Player Health: -15",
                     "# of Killstreak Resets: 2", "Health Score before Mult: 717, with mult: -7170"}));
    EXPECT_EQ(log[log.size() - 2], "Time Elapsed: 123.75");
    const auto& record = Result();
    EXPECT_FALSE(record.Win);
    EXPECT_EQ(record.Negatives, -7170);
    // The fraction is dropped before multiplying, 123 x 10, although the log prints the full
    // 123.75.
    EXPECT_EQ(record.TimeBonus, 1230);
    EXPECT_EQ(record.FinalScore, record.BaseScore - 7170 + record.Bonus + 1230);
}

TEST_F(ArenaScoring, AZeroBonusMultiplierPrintsTheSumItself) {
    Score().BonusMultiplier = 0;
    Score().EnemiesKilled = 3;
    Score().AttacksBlockedWithBracers = 2;
    WinAt(10.0f);
    const Lines log = ScoreLog();
    // 3 kills x 2 and 2 bracer blocks x 2 make 10. With a multiplier of 0 the bonus is 0, so the
    // printed sum cannot be worked back from it by division.
    EXPECT_NE(std::find(log.begin(), log.end(), "Total Before Multiplier: 10, with mult: 0"), log.end());
    EXPECT_EQ(Result().Bonus, 0);
}

}  // namespace
