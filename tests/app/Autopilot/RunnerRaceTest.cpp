// The autopilot runs the race as `velmora play --autopilot` plays it: from the hub's console through
// the briefing, the race and the scoring screen, with the running level's own player, over seeds 0
// to 11. The same seed played by an autopilot that does nothing in the race gives the baseline its
// score must beat. The other episodes are the bare levels that end by themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "episodes/zephran/autopilot/RunnerPlayer.h"
#include "episodes/zephran/content/ZephranScene.h"
#include "tests/app/support/EpisodeRound.h"

namespace {

using Zephran::Autopilot::RunnerPlayer;
using RunnerRound = AutopilotTest::PlayedEpisode<RunnerPlayer>;
constexpr int ZephranGame = 4;

// One round from the hub up to the running level's end-of-level menu, with the level's player or
// with one that does nothing there.
RunnerRound PlayRunnerRound(std::uint64_t seed, bool runnerPlayer) {
    return AutopilotTest::PlayEpisode<RunnerPlayer>({ZephranGame, "Zephran", Zephran::Content::ZephranScene::SceneName, seed}, runnerPlayer);
}

TEST(RunnerRace, TheRunnerPlayerBeatsTheRivalInMostSeedsAndOutscoresDoingNothing) {
    int wins = 0;
    std::vector<std::string> results;
    for (std::uint64_t seed = 0; seed < 12; ++seed) {
        const RunnerRound race = PlayRunnerRound(seed, true);
        ASSERT_TRUE(race.ended) << "seed " << seed << "\n" << fmt::format("{}", fmt::join(race.journal, "\n"));
        results.push_back(fmt::format("seed {}: {} {}", seed, race.won ? "won" : "lost", race.score));
        wins += race.won ? 1 : 0;
        // The transcript says why the race ended, as its menu has it, and its final score once.
        EXPECT_EQ(race.over, race.won ? "Zephran: play is over; the player wins: the runner crossed the finish line ahead of the rival."
                                      : "Zephran: play is over; the player loses: the rival crossed the finish line first.")
            << seed;
        EXPECT_EQ(race.finalScoreLines, 1) << seed;
        // And what happened between its start and its end: the boosts the pumping earned among it.
        const auto told = [&](const std::string& text) {
            return std::any_of(race.transcript.begin(), race.transcript.end(),
                               [&](const std::string& line) { return line.ends_with("] " + text); });
        };
        EXPECT_TRUE(told("Zephran: the race begins.")) << seed;
        EXPECT_TRUE(told("Zephran: boost.")) << seed;
        // It pumped, ran the walls and slowed time.
        EXPECT_GT(race.tally.pumpFrames, 0) << seed;
        EXPECT_GT(race.tally.turnFrames, 0) << seed;
        EXPECT_GT(race.tally.slowMotionFrames, 0) << seed;
        if (seed == 3) {
            const RunnerRound idle = PlayRunnerRound(seed, false);
            ASSERT_TRUE(idle.ended);
            EXPECT_GT(race.score, idle.score);
            // And the seed runs the same race again.
            EXPECT_EQ(PlayRunnerRound(seed, true).transcript, race.transcript);
        }
    }
    EXPECT_GE(wins, 6) << fmt::format("{}", fmt::join(results, "\n"));
}

}  // namespace
