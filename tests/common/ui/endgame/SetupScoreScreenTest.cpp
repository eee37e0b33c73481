// The score panel through the "EndGame" scene: the four lines follow the last score record until the
// panel's animation sets the score, then the total counts up with the animation's lerpTime; the hero's
// logo; a level that left no record shows zeros.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "tests/common/support/EndGameWorld.h"

namespace {

using CommonTest::Score;
using CommonTest::VelmoraGame;
using CommonTest::VelmoraScore;

using Common::Content::EndGameScene;

class SetupScoreScreenTest : public CommonTest::EndGameWorld {};

TEST_F(SetupScoreScreenTest, TheLinesShowTheRecordAndTheTotalCountsUpWithTheAnimation) {
    ASSERT_TRUE(ReachLevel(static_cast<int>(VelmoraGame::Orthelle)));
    const VelmoraScore score = Score(true, 4200, 300, 950, 149);  // 4999
    EndLevel(score);
    ASSERT_TRUE(world.RunUntil([&] { return Screen() != nullptr; }, 200));
    auto* screen = Screen();

    // Frame by frame: the total shows floor(final x lerpTime) as of the frame before (the animation
    // runs after the panel's tick), from the moment the total was reached.
    std::vector<int> totals;
    float lerpBefore = 0.0f;
    bool reachedBefore = false;
    while (!Engine::Log::Contains(MayClose)) {
        world.Step();
        if (reachedBefore) {
            const int shown = std::stoi(Text("Canvas/Score Panel/Total Score"));
            EXPECT_EQ(shown, static_cast<int>(std::floor(4999.0f * std::clamp(lerpBefore, 0.0f, 1.0f))));
            totals.push_back(shown);
        }
        lerpBefore = screen->lerpTime;
        reachedBefore = screen->totalScoreReached;
        ASSERT_LT(Engine::Time::FrameCount(), 5000u);
    }
    ASSERT_GT(totals.size(), 10u);
    EXPECT_TRUE(std::is_sorted(totals.begin(), totals.end()));
    EXPECT_LT(totals.front(), 4999 / 10);
    EXPECT_EQ(totals.back(), 4999);
    EXPECT_GT(std::count_if(totals.begin(), totals.end(), [](int t) { return t > 0 && t < 4999; }), 10);

    EXPECT_EQ(Text("Canvas/Score Panel/Sync Level"), "4200");
    EXPECT_EQ(Text("Canvas/Score Panel/Sync Faults"), "300");
    EXPECT_EQ(Text("Canvas/Score Panel/Performance Feats"), "950");
    EXPECT_EQ(Text("Canvas/Score Panel/Temporal Efficiency"), "149");
    EXPECT_EQ(Text("Canvas/Score Panel/Score"), "100");  // the panel's own constant once the score is set
    EXPECT_EQ(MenuObject("Canvas/Score Panel/Logo")->GetComponent<Engine::Image>()->sprite, "Orthelle Logo");
    EXPECT_EQ(MenuObject("Canvas/Score Panel/Small Logo")->GetComponent<Engine::Image>()->sprite, "Orthelle Logo");

    // Half-way with 999: 499.
    LastRecord().FinalScore = 999;
    screen->lerpTime = 0.5f;
    world.Step();
    EXPECT_EQ(Text("Canvas/Score Panel/Total Score"), "499");
    for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
}

TEST_F(SetupScoreScreenTest, ALevelWithoutAScoreRecordShowsZerosAndCountsToZero) {
    ASSERT_TRUE(PlayToEndGame(VelmoraGame::Zephran, std::nullopt));
    for (const char* line : {"Sync Level", "Sync Faults", "Performance Feats", "Temporal Efficiency", "Total Score"})
        EXPECT_EQ(Text(std::string("Canvas/Score Panel/") + line), "0") << line;
    EXPECT_TRUE(Screen()->totalScoreReached);
    EXPECT_EQ(MenuObject("Canvas/Score Panel/Logo")->GetComponent<Engine::Image>()->sprite, "Zephran Logo");
    for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
}

struct LogoCase {
    VelmoraGame game;
    const char* logo;
};

TEST_F(SetupScoreScreenTest, EachHeroShowsItsLogoAndAnyOtherGameTheCarHeros) {
    ASSERT_TRUE(PlayToEndGame(VelmoraGame::Kestamir, Score(true, 100, 0, 0, 0)));
    auto* screen = Screen();
    const LogoCase cases[] = {
        {VelmoraGame::Halvek, "Halvek Logo"},   {VelmoraGame::Corvane, "Corvane Logo"},
        {VelmoraGame::Thalvor, "Thalvor Logo"}, {VelmoraGame::Zephran, "Zephran Logo"},
        {VelmoraGame::Orthelle, "Orthelle Logo"}, {VelmoraGame::Kestamir, "Kestamir Logo"},
        {VelmoraGame::Varnhold, "Corvane Logo"},
    };
    for (const LogoCase& c : cases) {
        Level().SetGame(c.game);
        screen->GetGameInfo();
        EXPECT_EQ(screen->logoImage->sprite, c.logo);
        EXPECT_EQ(screen->smallLogoImage->sprite, c.logo);
    }
}

}  // namespace
