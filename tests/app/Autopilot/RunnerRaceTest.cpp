// The autopilot runs the race as `velmora play --autopilot` plays it: from the hub's console through
// the briefing, the race and the scoring screen, with the running level's own player, over seeds 0
// to 11. The same seed played by an autopilot that does nothing in the race gives the baseline its
// score must beat. The other episodes are the bare levels that end by themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "episodes/zephran/autopilot/RunnerPlayer.h"
#include "episodes/zephran/content/ZephranScene.h"
#include "tests/app/support/EpisodeRound.h"
#include "tests/app/support/SeedSweep.h"

namespace {

using Zephran::Autopilot::RunnerPlayer;
using RunnerRound = AutopilotTest::PlayedEpisode<RunnerPlayer>;
constexpr int ZephranGame = 4;

TEST(RunnerRace, TheRunnerPlayerBeatsTheRivalInMostSeedsAndOutscoresDoingNothing) {
    AutopilotTest::SeedSweep<RunnerRound> sweep(ZephranGame, "Zephran", Zephran::Content::ZephranScene::SceneName);
    sweep.play = [](AutopilotTest::EpisodeRound round, bool runnerPlayer) {
        return AutopilotTest::PlayEpisode<RunnerPlayer>(std::move(round), runnerPlayer);
    };
    sweep.idleSeedOnly = 3;
    sweep.replaySeed = 3;
    sweep.leastWins = 6;
    sweep.describe = [](const RunnerRound& race, const RunnerRound*) { return fmt::format("{} {}", race.won ? "won" : "lost", race.score); };
    sweep.check = [](const RunnerRound& race, const RunnerRound*) {
        // The transcript says why the race ended, as its menu has it, and its final score once.
        EXPECT_EQ(race.over, race.won ? "Zephran: play is over; the player wins: the runner crossed the finish line ahead of the rival."
                                      : "Zephran: play is over; the player loses: the rival crossed the finish line first.");
        EXPECT_EQ(race.finalScoreLines, 1);
        // And what happened between its start and its end: the boosts the pumping earned among it.
        const auto told = [&](const std::string& text) {
            return std::any_of(race.transcript.begin(), race.transcript.end(),
                               [&](const std::string& line) { return line.ends_with("] " + text); });
        };
        EXPECT_TRUE(told("Zephran: the race begins."));
        EXPECT_TRUE(told("Zephran: boost."));
        // It pumped, ran the walls and slowed time.
        EXPECT_GT(race.tally.pumpFrames, 0);
        EXPECT_GT(race.tally.turnFrames, 0);
        EXPECT_GT(race.tally.slowMotionFrames, 0);
    };
    sweep.Run();
}

}  // namespace
