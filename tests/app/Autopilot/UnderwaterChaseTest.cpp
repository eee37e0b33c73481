// The autopilot plays the underwater chase as `velmora play --autopilot` plays it: from the hub's
// console through the briefing, the chase and the scoring screen, with the underwater level's own
// player, over seeds 0 to 11. The same seed played by an autopilot that does nothing in the level
// (it swims on behind the boss, which it never harms; the level stands after the played chase's
// length and two minutes more, and its score is what quitting it then would give) is the baseline
// its score must beat. The other episodes are the bare levels
// that end by themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/World.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/autopilot/SwimmerPlayer.h"
#include "episodes/thalvor/content/ThalvorScene.h"
#include "tests/app/support/EpisodeRound.h"

namespace {

using Thalvor::Autopilot::SwimmerPlayer;
using Chase = AutopilotTest::PlayedEpisode<SwimmerPlayer>;
constexpr int ThalvorGame = 3;

// One round from the hub up to the underwater level's end-of-level menu, with the level's player or
// with one that does nothing there; a level still going after `frameCap` frames scores what quitting
// it then would give.
Chase PlayChase(std::uint64_t seed, bool swimmerPlayer, int frameCap = Velmora::App::PlayOptions::AutopilotFrameCap) {
    AutopilotTest::EpisodeRound round(ThalvorGame, "Thalvor", Thalvor::Content::ThalvorScene::SceneName, seed);
    round.frameCap = frameCap;
    round.atEnd = [](Engine::World& world, AutopilotTest::EpisodeRoundResult& chase) {
        if (chase.ended) return;
        if (const auto* manager = world.FindObjectOfType<Thalvor::ThalvorGameManager>()) {
            chase.score = manager->CalculateBaseScore() + manager->CalculateNegatives() + manager->CalculateOtherBonus() +
                          manager->CalculateTimeBonus();
            chase.journal.push_back(fmt::format("standing after {} frames", chase.frames));
        }
    };
    return AutopilotTest::PlayEpisode<SwimmerPlayer>(std::move(round), swimmerPlayer);
}

TEST(UnderwaterChase, TheSwimmerBeatsTheBossInMostSeedsAndOutscoresAnIdleSwimInEvery) {
    int wins = 0;
    std::vector<std::string> results;
    for (std::uint64_t seed = 0; seed < 12; ++seed) {
        const Chase chase = PlayChase(seed, true);
        ASSERT_TRUE(chase.ended) << "seed " << seed << "\n" << fmt::format("{}", fmt::join(chase.journal, "\n"));
        const Chase idle = PlayChase(seed, false, chase.frames + 120 * 60);
        EXPECT_FALSE(idle.won) << seed;
        EXPECT_GT(chase.score, idle.score) << seed;
        results.push_back(fmt::format("seed {}: {} {} (idle {})", seed, chase.won ? "won" : "lost", chase.score, idle.score));
        wins += chase.won ? 1 : 0;
        // The transcript says why the chase ended, as its menu has it, and its final score once.
        const std::vector<std::string> endings =
            chase.won ? std::vector<std::string>{"Thalvor: play is over; the player wins: the trident's shockwave brought the creature down."}
                      : std::vector<std::string>{"Thalvor: play is over; the player loses: the creature got away.",
                                                 "Thalvor: play is over; the player loses: the creature drew too far ahead."};
        EXPECT_NE(std::find(endings.begin(), endings.end(), chase.over), endings.end()) << seed << ": " << chase.over;
        EXPECT_EQ(chase.finalScoreLines, 1) << seed;
        EXPECT_TRUE(!idle.ended || idle.over.starts_with("Thalvor: play is over; the player loses: ")) << idle.over;
        EXPECT_GT(chase.tally.dashes, 0) << seed;
        if (seed == 3) {
            EXPECT_EQ(PlayChase(seed, true).transcript, chase.transcript) << "the seed plays the same chase again";
        }
    }
    EXPECT_GE(wins, 6) << fmt::format("{}", fmt::join(results, "\n"));
}

}  // namespace
