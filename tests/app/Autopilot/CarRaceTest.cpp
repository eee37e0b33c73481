// The autopilot drives the car level as `velmora play --autopilot` plays it: from the hub's console
// through the briefing, the race and the scoring screen, with the car level's own driver. For each of
// a dozen seeds the round reaches the level's end-of-level menu, the race is won, and its score beats
// that of the same seed played by an autopilot that does nothing in the level (whose car runs
// straight on at full throttle). The transcript tells the kills and the end of the race.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <fmt/format.h>

#include "episodes/corvane/autopilot/DriverPlayer.h"
#include "episodes/corvane/content/CorvaneScene.h"
#include "tests/app/support/EpisodeRound.h"
#include "tests/app/support/SeedSweep.h"

namespace {

using Corvane::Autopilot::DriverPlayer;
constexpr int CarGame = 2;

struct CarRound : AutopilotTest::PlayedEpisode<DriverPlayer> {
    int kills = 0;  // told by the transcript
    std::string over;
};

// One round up to the car level's end-of-level menu, with the level's driver or with a player that
// does nothing there.
CarRound PlayCarRound(AutopilotTest::EpisodeRound round, bool driver) {
    CarRound race;
    round.onLine = [&race](const std::string& text) {
        if (text.rfind("Corvane: an enemy car is", 0) == 0) ++race.kills;
        if (text.rfind("Corvane: play is over", 0) == 0) race.over = text;
    };
    AutopilotTest::PlayEpisode(std::move(round), driver, race);
    return race;
}

TEST(CarRace, TheDriverRamsAndShootsEnemyCarsAndBeatsAnIdleRaceForEverySeed) {
    AutopilotTest::SeedSweep<CarRound> sweep(CarGame, "Corvane", Corvane::Content::CorvaneScene::SceneName);
    sweep.play = PlayCarRound;
    sweep.describe = [](const CarRound& played, const CarRound* idle) {
        return fmt::format("{} kills, {} against idle {}", played.kills, played.score, idle->score);
    };
    sweep.check = [](const CarRound& played, const CarRound*) {
        EXPECT_GT(played.kills, 0);
        EXPECT_GT(played.tally.boosts, 0);
        EXPECT_GT(played.tally.steeredFrames, 0);
        EXPECT_EQ(played.over, "Corvane: play is over; the player wins: the race's time is up with the player's car still driving.");
    };
    sweep.Run();
}

}  // namespace
