// The autopilot drives the car level as `velmora play --autopilot` plays it: from the hub's console
// through the briefing, the race and the scoring screen, with the car level's own driver. For each of
// a dozen seeds the round reaches the level's end-of-level menu, the race is won, and its score beats
// that of the same seed played by an autopilot that does nothing in the level (whose car runs
// straight on at full throttle). The transcript tells the kills and the end of the race.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "episodes/corvane/autopilot/DriverPlayer.h"
#include "episodes/corvane/content/CorvaneScene.h"
#include "tests/app/support/EpisodeRound.h"

namespace {

using Corvane::Autopilot::DriverPlayer;
constexpr int CarGame = 2;

struct CarRound : AutopilotTest::PlayedEpisode<DriverPlayer> {
    int kills = 0;  // told by the transcript
    std::string over;
};

// One round from the hub up to the car level's end-of-level menu, with the level's driver or with a
// player that does nothing there.
CarRound PlayCarRound(std::uint64_t seed, bool driver) {
    CarRound race;
    AutopilotTest::EpisodeRound round(CarGame, "Corvane", Corvane::Content::CorvaneScene::SceneName, seed);
    round.onLine = [&race](const std::string& text) {
        if (text.rfind("Corvane: an enemy car is", 0) == 0) ++race.kills;
        if (text.rfind("Corvane: play is over", 0) == 0) race.over = text;
    };
    AutopilotTest::PlayEpisode(std::move(round), driver, race);
    return race;
}

TEST(CarRace, TheDriverRamsAndShootsEnemyCarsAndBeatsAnIdleRaceForEverySeed) {
    std::vector<std::string> results;
    for (std::uint64_t seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(fmt::format("seed {0}", seed));
        const CarRound played = PlayCarRound(seed, true);
        ASSERT_TRUE(played.ended) << fmt::format("{}", fmt::join(played.journal, "\n"));
        const CarRound idle = PlayCarRound(seed, false);
        ASSERT_TRUE(idle.ended);
        results.push_back(fmt::format("seed {}: {} kills, {} against idle {}", seed, played.kills, played.score, idle.score));
        EXPECT_GT(played.score, idle.score);
        EXPECT_GT(played.kills, 0);
        EXPECT_GT(played.tally.boosts, 0);
        EXPECT_GT(played.tally.steeredFrames, 0);
        EXPECT_EQ(played.over, "Corvane: play is over; the player wins: the race's time is up with the player's car still driving.");
    }
    RecordProperty("results", fmt::format("{}", fmt::join(results, "; ")));
}

}  // namespace
