// The autopilot flies the flying level as `velmora play --autopilot` plays it: from the hub's console
// through the briefing, the flight and the scoring screen, with the flying level's own player and the
// other episodes the bare levels that end by themselves. For each of a dozen seeds the round reaches
// the level's end-of-level menu, and its score beats that of the same seed played by an autopilot
// that does nothing in the level (which still flies the course: the flight follows the head). The
// transcript tells the kills and the end of play.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "episodes/kestamir/autopilot/FlightPlayer.h"
#include "episodes/kestamir/content/KestamirScene.h"
#include "tests/app/support/EpisodeRound.h"
#include "tests/app/support/SeedSweep.h"

namespace {

using Kestamir::Autopilot::FlightPlayer;
constexpr int FlyingGame = 6;

struct Flight : AutopilotTest::PlayedEpisode<FlightPlayer> {
    // What the transcript told: kills by the beam, and how play ended.
    int burnt = 0;
    std::string over;
};

// One round up to the flying level's end-of-level menu, with the level's player or with one that does
// nothing there.
Flight PlayFlight(AutopilotTest::EpisodeRound round, bool flightPlayer) {
    Flight flight;
    round.onLine = [&flight](const std::string& text) {
        if (text.rfind("Kestamir: a Skarnid is killed by heat vision", 0) == 0) ++flight.burnt;
        if (text.rfind("Kestamir: play is over", 0) == 0) flight.over = text;
    };
    AutopilotTest::PlayEpisode(std::move(round), flightPlayer, flight);
    return flight;
}

TEST(FlightRound, TheFlightPlayerBurnsEnemiesAndBeatsAnIdleFlightForEverySeed) {
    AutopilotTest::SeedSweep<Flight> sweep(FlyingGame, "Kestamir", Kestamir::Content::KestamirScene::SceneName);
    sweep.play = PlayFlight;
    sweep.idleFrameCap = [](const Flight& played) { return played.endFrame + 120 * 60; };
    sweep.check = [](const Flight& played, const Flight*) {
        EXPECT_GT(played.tally.burns, 0);
        EXPECT_GT(played.tally.boosts, 0);
        EXPECT_GT(played.burnt, 0);
        EXPECT_TRUE(played.over.starts_with("Kestamir: play is over; the player wins: the flight reached the end of the course with "))
            << played.over;
    };
    sweep.Run();
}

}  // namespace
