// The autopilot flies the flying level as `velmora play --autopilot` plays it: from the hub's console
// through the briefing, the flight and the scoring screen, with the flying level's own player and the
// other episodes the bare levels that end by themselves. For each of a dozen seeds the round reaches
// the level's end-of-level menu, and its score beats that of the same seed played by an autopilot
// that does nothing in the level (which still flies the course: the flight follows the head). The
// transcript tells the kills and the end of play.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "episodes/kestamir/autopilot/FlightPlayer.h"
#include "episodes/kestamir/content/KestamirScene.h"
#include "tests/app/support/EpisodeRound.h"

namespace {

using Kestamir::Autopilot::FlightPlayer;
using Velmora::App::PlayOptions;
constexpr int FlyingGame = 6;

struct Flight : AutopilotTest::PlayedEpisode<FlightPlayer> {
    // What the transcript told: kills by the beam, and how play ended.
    int burnt = 0;
    std::string over;
};

// One round from the hub up to the flying level's end-of-level menu, with the level's player or with
// one that does nothing there; at most `frames` frames.
Flight PlayFlight(std::uint64_t seed, bool flightPlayer, long long frames) {
    Flight flight;
    AutopilotTest::EpisodeRound round(FlyingGame, "Kestamir", Kestamir::Content::KestamirScene::SceneName, seed);
    round.frameCap = static_cast<int>(frames);
    round.onLine = [&flight](const std::string& text) {
        if (text.rfind("Kestamir: a Skarnid is killed by heat vision", 0) == 0) ++flight.burnt;
        if (text.rfind("Kestamir: play is over", 0) == 0) flight.over = text;
    };
    AutopilotTest::PlayEpisode(std::move(round), flightPlayer, flight);
    return flight;
}

TEST(FlightRound, TheFlightPlayerBurnsEnemiesAndBeatsAnIdleFlightForEverySeed) {
    for (std::uint64_t seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(fmt::format("seed {0}", seed));
        const Flight played = PlayFlight(seed, true, PlayOptions::AutopilotFrameCap);
        ASSERT_TRUE(played.ended) << fmt::format("{}", fmt::join(played.journal, "\n"));
        const Flight idle = PlayFlight(seed, false, played.endFrame + 120 * 60);
        ASSERT_TRUE(idle.ended);
        EXPECT_GT(played.score, idle.score);
        EXPECT_GT(played.tally.burns, 0);
        EXPECT_GT(played.tally.boosts, 0);
        EXPECT_GT(played.burnt, 0);
        EXPECT_TRUE(played.over.starts_with("Kestamir: play is over; the player wins: the flight reached the end of the course with "))
            << played.over;
    }
}

}  // namespace
