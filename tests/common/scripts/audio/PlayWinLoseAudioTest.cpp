// The scoring scene's result audio: a won level plays the hero's win line, one that has just unlocked
// the suit the perfect-win line, a lost one the lose line; the result is recorded on the active level
// (the hero last won only after a win).
#include <gtest/gtest.h>

#include "tests/common/support/EndGameWorld.h"

namespace {

using CommonTest::Score;
using CommonTest::VelmoraGame;
using CommonTest::VelmoraScore;

using Common::Content::EndGameScene;

struct AudioCase {
    friend void PrintTo(const AudioCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    VelmoraGame game;
    bool win;
    int finalScore;
    const char* played;  // the one result line that plays
    VelmoraGame previousGame;
};

class PlayWinLoseAudioTest : public CommonTest::EndGameWorld, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(PlayWinLoseAudioTest, TheHerosLineFollowsTheResultAndTheResultIsRecorded) {
    const AudioCase& c = GetParam();
    ASSERT_TRUE(ReachLevel(static_cast<int>(c.game)));
    Level().PreviousGame = VelmoraGame::Thalvor;
    Level().SimulationWin = !c.win;
    EndLevel(Score(c.win, c.finalScore, 0, 0, 0));
    ASSERT_TRUE(world.RunUntil([&] { return Engine::Log::Contains("Play Unlock"); }, 2000));
    const int delayFrames = static_cast<int>(EndGameScene::ResultAudioDelay * 60.0f);
    world.RunFrames(delayFrames - 2);
    EXPECT_EQ(Level().SimulationWin, !c.win) << "recorded before the delay";
    world.RunFrames(4);

    const std::string hero = Common::Content::ApplicationScene::LevelSceneName(static_cast<int>(c.game));
    for (const char* line : {" Win", " Perfect Win", " Lose"}) {
        const std::string name = hero + line;
        EXPECT_EQ(Sound("Result Audio/" + name)->PlayCount(), name == hero + c.played ? 1 : 0) << name;
    }
    EXPECT_EQ(Level().SimulationWin, c.win);
    EXPECT_EQ(Level().PreviousGame, c.previousGame);
    for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(
    EndGame, PlayWinLoseAudioTest,
    ::testing::Values(AudioCase{"Win", VelmoraGame::Kestamir, true, 5000, " Win", VelmoraGame::Kestamir},
                      // Over the Orthelle threshold of 20000: the suit unlocks on this screen.
                      AudioCase{"PerfectWin", VelmoraGame::Orthelle, true, 25000, " Perfect Win", VelmoraGame::Orthelle},
                      AudioCase{"Lose", VelmoraGame::Corvane, false, 800, " Lose", VelmoraGame::Thalvor}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
