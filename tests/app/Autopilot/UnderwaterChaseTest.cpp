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

#include "engine/core/World.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/autopilot/SwimmerPlayer.h"
#include "episodes/thalvor/content/ThalvorScene.h"
#include "tests/app/support/EpisodeRound.h"
#include "tests/app/support/SeedSweep.h"

namespace {

using Thalvor::Autopilot::SwimmerPlayer;
using Chase = AutopilotTest::PlayedEpisode<SwimmerPlayer>;
constexpr int ThalvorGame = 3;

// One round up to the underwater level's end-of-level menu, with the level's player or with one that
// does nothing there; a level still going at the round's frame cap scores what quitting it then would
// give.
Chase PlayChase(AutopilotTest::EpisodeRound round, bool swimmerPlayer) {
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
    AutopilotTest::SeedSweep<Chase> sweep(ThalvorGame, "Thalvor", Thalvor::Content::ThalvorScene::SceneName);
    sweep.play = PlayChase;
    sweep.idleFrameCap = [](const Chase& chase) { return static_cast<long long>(chase.frames + 120 * 60); };
    sweep.idleEnds = false;
    sweep.replaySeed = 3;
    sweep.leastWins = 6;
    sweep.describe = [](const Chase& chase, const Chase* idle) {
        return fmt::format("{} {} (idle {})", chase.won ? "won" : "lost", chase.score, idle->score);
    };
    sweep.check = [](const Chase& chase, const Chase* idle) {
        EXPECT_FALSE(idle->won);
        // The transcript says why the chase ended, as its menu has it, and its final score once.
        const std::vector<std::string> endings =
            chase.won ? std::vector<std::string>{"Thalvor: play is over; the player wins: the trident's shockwave brought the creature down."}
                      : std::vector<std::string>{"Thalvor: play is over; the player loses: the creature got away.",
                                                 "Thalvor: play is over; the player loses: the creature drew too far ahead."};
        EXPECT_NE(std::find(endings.begin(), endings.end(), chase.over), endings.end()) << chase.over;
        EXPECT_EQ(chase.finalScoreLines, 1);
        EXPECT_TRUE(!idle->ended || idle->over.starts_with("Thalvor: play is over; the player loses: ")) << idle->over;
        EXPECT_GT(chase.tally.dashes, 0);
    };
    sweep.Run();
}

}  // namespace
