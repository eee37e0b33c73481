// The flying level's manager as the level runs it: kills scored with the streak multiplier of their
// moment, escapes, the level's end and its score record, sound over a pause.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <vector>

#include "common/game/VelmoraScore.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/kestamir/KestamirGameManager.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/AudioManager.h"
#include "framework/save/ScoringManager.h"
#include "tests/episodes/kestamir/support/FlyingWorld.h"

namespace KestamirTest {
namespace {

using Kestamir::DamageType;
using Kestamir::KestamirGameManager;

class ScoringTest : public FlyingWorld {
protected:
    std::vector<float> Scores() const {
        std::vector<float> out;
        for (const auto& kill : Manager().KillList()) out.push_back(kill.Score);
        return out;
    }
    void Kill(DamageType type = DamageType::HeatVision) { Manager().SkarnidKilled(type); }
    const Common::Game::VelmoraScore& Score() { return Manager().GetScore<Common::Game::VelmoraScore>(); }
};

TEST_F(ScoringTest, StreakStepsUpOneFrameAfterItsKillsAndEndsPastTheLastStep) {
    ASSERT_TRUE(ReachKestamir());
    Kill();  // x1, starts the streak at step 0
    Kill();  // the step's two kills: step 1 in the next frame
    world.Step();
    EXPECT_EQ(Manager().CurrentKillMultiplier(), 1);
    Kill();  // x2
    Kill();  // x2; step 2 in the next frame
    world.Step();
    Kill();  // x4; its one kill passes the last step
    world.Step();
    EXPECT_FALSE(Manager().KillingSpreeActive);
    Kill();  // past the table: x1, and a new streak from step 0
    EXPECT_EQ(Scores(), (std::vector<float>{100, 100, 200, 200, 400, 100}));
    EXPECT_TRUE(Manager().KillingSpreeActive);
    EXPECT_EQ(Manager().CurrentKillMultiplier(), 0);
}

TEST_F(ScoringTest, KillStartingANewStreakScoresAtTheStepTheLastOneEndedAt) {
    ASSERT_TRUE(ReachKestamir());
    Kill();
    Kill();
    world.Step();
    ASSERT_EQ(Manager().CurrentKillMultiplier(), 1);
    // The step's three seconds run from the step-up, not from the last kill.
    ASSERT_TRUE(RunLevelSeconds(3.1));
    EXPECT_FALSE(Manager().KillStreakProcessing());
    Kill();  // still at step 1: x2, then the new streak starts at 0
    Kill();  // x1
    EXPECT_EQ(Scores(), (std::vector<float>{100, 100, 200, 100}));
}

TEST_F(ScoringTest, AKillOfUnknownTypeIsRefusedAndNotRecorded) {
    ASSERT_TRUE(ReachKestamir());
    EXPECT_THROW(Kill(static_cast<DamageType>(7)), std::out_of_range);
    EXPECT_TRUE(Manager().KillList().empty());
    EXPECT_FALSE(Manager().KillStreakProcessing());
}

TEST_F(ScoringTest, FourthSurvivorEndsTheLevelAsALossAndEachCostsItsHealthShare) {
    ASSERT_TRUE(ReachKestamir());
    Manager().EscapedSkarnid(20, 0);  // already dead: not an escape
    Manager().EscapedSkarnid(20, 15);
    Manager().EscapedSkarnid(20, 1);
    Manager().EscapedSkarnid(20, 20);
    EXPECT_FALSE(Manager().CalledGameQuit());
    Kill(DamageType::Environment);
    Kill(DamageType::Punching);
    Manager().EnvironmentTriggerActivated();
    Manager().ReachedAntarctic = true;
    Manager().EscapedSkarnid(20, 10);
    EXPECT_TRUE(Manager().CalledGameQuit());
    EXPECT_FALSE(Manager().PlayerWins);
    const auto& score = Score();
    EXPECT_FALSE(score.Win);
    EXPECT_EQ(score.BaseScore, 150);                         // the punch; the scenery kill is a bonus
    EXPECT_EQ(score.Negatives, -(75 + 5 + 100 + 50) - 500);  // and the loss
    EXPECT_EQ(score.Bonus, 25 + 50 + 250);
    EXPECT_EQ(score.TimeBonus, 0);
    EXPECT_FALSE(Engine::Log::Contains("Timer "));
    EXPECT_EQ(score.FinalScore, 150 - 730 + 325);
    const auto& table = app->ScoringManager()->GameSaveDataTracker.GetFinalSaveData().KestamirScoreData;
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table.front(), 0);  // a negative score ranks below the empty places
}

// The allowance is of escapes, not of escapes less one: a level that sees as many as it allows still
// ends as a win when the player reaches the course's end, each escape costing only its share.
TEST_F(ScoringTest, AsManyEscapesAsAllowedStillWinAtTheCoursesEnd) {
    ASSERT_TRUE(ReachKestamir());
    const int allowed = Manager().scoreSettings.MaximumEscapes;
    ASSERT_GT(allowed, 0);
    for (int i = 0; i < allowed; ++i) Manager().EscapedSkarnid(20, 20);
    EXPECT_FALSE(Manager().CalledGameQuit());
    // The flight's next move takes the rig to the course's end.
    level.rig->GetComponent<Engine::Rigidbody>()->MovePosition(level.endVolume->GetTransform().Position());
    ASSERT_TRUE(world.RunUntil([&] { return Manager().CalledGameQuit(); }, 10)) << "the rig reached the course's end";
    EXPECT_TRUE(Manager().PlayerWins);
    EXPECT_TRUE(Score().Win);
    EXPECT_EQ(Score().Negatives, -allowed * Manager().scoreSettings.EscapingEnemiesLoss);
    EXPECT_GT(Score().TimeBonus, 0);
}

TEST_F(ScoringTest, TimeBonusFallsLinearlyFromTheOptimumAndHasNoFloor) {
    ASSERT_TRUE(ReachKestamir());
    struct Case {
        float optimal;
        int average;
        float time;
        int bonus;
    };
    const Case cases[] = {
        {60, 120, 59.5f, 1000}, {60, 120, 90, 500}, {60, 120, 120, 0}, {60, 120, 150, -500},
        // Equal times would divide by zero; past the optimum nothing is left to scale.
        {60, 60, 59, 1000}, {60, 60, 60, 0}, {60, 60, 61, 0},
        // A timer no run reaches saturates instead of wrapping.
        {60, 120, 1e30f, INT_MIN},
    };
    Manager().PlayerWins = true;
    for (const Case& c : cases) {
        Manager().scoreSettings.OptimalCompletionTime = c.optimal;
        Manager().scoreSettings.AverageCompletionTime = c.average;
        Manager().gameTimer = c.time;
        EXPECT_EQ(Manager().CalculateTimeBonus(), c.bonus) << c.optimal << " " << c.average << " at " << c.time;
    }
    EXPECT_TRUE(Engine::Log::Contains("Timer 59.5"));
    Manager().PlayerWins = false;
    EXPECT_EQ(Manager().CalculateTimeBonus(), 0);
}

TEST_F(ScoringTest, SecondQuitDecidesTheOutcomeAgainButScoresAndSavesOnce) {
    ASSERT_TRUE(ReachKestamir());
    Kill();
    Manager().GameQuit();
    EXPECT_TRUE(Manager().PlayerWins);
    EXPECT_FALSE(Manager().GameTimeTracking());
    const int saved = Score().FinalScore;
    EXPECT_GT(saved, 100);  // the kill and the whole time bonus
    EXPECT_TRUE(Audio().GetBus(KestamirGameManager::SfxBus)->IsMuted());
    EXPECT_TRUE(Audio().GetBus(KestamirGameManager::VoiceBus)->IsMuted());
    for (int i = 0; i < 4; ++i) Manager().EscapedSkarnid(20, 20);
    EXPECT_FALSE(Manager().PlayerWins);
    EXPECT_EQ(Score().FinalScore, saved);
    EXPECT_TRUE(Score().Win);
    const auto& table = app->ScoringManager()->GameSaveDataTracker.GetFinalSaveData().KestamirScoreData;
    EXPECT_EQ(std::count(table.begin(), table.end(), saved), 1);
}

// Kills and escapes can come before the briefing has closed: there are lists to take them (or to
// ignore them), and the level's end silenced by the last run is heard again.
TEST_F(ScoringTest, BeforePlayTheLevelTakesKillsAndEscapesAndItsBusesAreUnmuted) {
    Audio().SetBusMute(KestamirGameManager::SfxBus, true);
    Audio().SetBusMute(KestamirGameManager::VoiceBus, true);
    ASSERT_TRUE(ReachLevel(0));
    app->LoadGame(KestamirGame, 0);
    ASSERT_TRUE(world.RunUntil([&] { return level.manager && level.manager->IsCreated(); }, 3000));
    EXPECT_FALSE(Audio().GetBus(KestamirGameManager::SfxBus)->IsMuted());
    EXPECT_FALSE(Audio().GetBus(KestamirGameManager::VoiceBus)->IsMuted());
    Manager().SkarnidKilled(DamageType::HeatVision);
    Manager().EscapedSkarnid(20, 5);
    EXPECT_EQ(Manager().KillList().size(), 1u);
    EXPECT_EQ(Manager().SurvivorList().size(), 1u);
    ASSERT_TRUE(PassBriefing());
    ASSERT_TRUE(world.RunUntil([&] { return Manager().HasBegun(); }, 2000));
    // Play begins with empty lists.
    EXPECT_TRUE(Manager().KillList().empty());
    EXPECT_TRUE(Manager().SurvivorList().empty());
}

TEST_F(ScoringTest, PauseSilencesEverythingAndResumingKeepsThePlayersMute) {
    ASSERT_TRUE(ReachKestamir());
    for (const bool muted : {false, true}) {
        app->AudioManager()->SetMutePreference(muted);
        Audio().ClearRecord();
        Manager().SetIsPaused(true);
        EXPECT_TRUE(Audio().IsPaused());
        EXPECT_TRUE(Audio().IsMuted());
        EXPECT_TRUE(Audio().IsMixerPaused());
        Manager().SetIsPaused(false);
        EXPECT_FALSE(Audio().IsPaused());
        EXPECT_FALSE(Audio().IsMixerPaused());
        EXPECT_EQ(Audio().IsMuted(), muted) << "mute preference " << muted;
    }
}

}  // namespace
}  // namespace KestamirTest
