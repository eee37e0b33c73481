#pragma once
// An episode's autopilot player judged over seeds 0 to 11, each round played from the hub up to the
// level's end-of-level menu: every seed's round must reach that menu and outscore the same seed played
// by a player that does nothing in the level, one seed played again must tell the same transcript, and
// the player must win at least so many of the twelve. What the sweep saw goes into the test's report.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/Content.h"
#include "tests/app/support/EpisodeRound.h"

namespace AutopilotTest {

// `Round` is an EpisodeRoundResult, or a test's own result derived from one.
template <class Round>
struct SeedSweep {
    // The episode's game (1 to 6), its name as its end-of-level menu gives it, and its level's scene.
    SeedSweep(int game, std::string episode, std::string scene) : game(game), episode(std::move(episode)), scene(std::move(scene)) {}

    // Plays `round` (its seed and frame cap set) with the level's own player (`ownPlayer`) or with one
    // that does nothing there.
    std::function<Round(EpisodeRound round, bool ownPlayer)> play;
    // How long the idle round may go on, given the played one.
    std::function<long long(const Round& played)> idleFrameCap = [](const Round&) {
        return static_cast<long long>(Velmora::App::PlayOptions::AutopilotFrameCap);
    };
    // Set: only this seed is played idle too (the others are judged on their own checks); unset: all.
    std::optional<std::uint64_t> idleSeedOnly;
    // Whether the idle round must reach its end-of-level menu as well.
    bool idleEnds = true;
    // Set: this seed is played a second time with the level's player and must tell the same transcript.
    std::optional<std::uint64_t> replaySeed;
    // The seeds the level's player must win at the least.
    int leastWins = 0;
    // Each seed's own checks of its played round, and of its idle round where one was played.
    std::function<void(const Round& played, const Round* idle)> check;
    // What a seed's rounds come to, for the report.
    std::function<std::string(const Round& played, const Round* idle)> describe;

    void Run() const {
        int wins = 0;
        std::vector<std::string> results;
        for (std::uint64_t seed = 0; seed < 12; ++seed) {
            SCOPED_TRACE(fmt::format("seed {0}", seed));
            const Round played = Play(seed, true, Velmora::App::PlayOptions::AutopilotFrameCap);
            ASSERT_TRUE(played.ended) << fmt::format("{}", fmt::join(played.journal, "\n"));
            std::optional<Round> idle;
            if (!idleSeedOnly || *idleSeedOnly == seed) {
                idle = Play(seed, false, idleFrameCap(played));
                if (idleEnds) {
                    ASSERT_TRUE(idle->ended);
                }
                EXPECT_GT(played.score, idle->score);
            }
            const Round* idleRound = idle ? &*idle : nullptr;
            wins += played.won ? 1 : 0;
            if (describe) results.push_back(fmt::format("seed {}: {}", seed, describe(played, idleRound)));
            if (check) check(played, idleRound);
            if (replaySeed && *replaySeed == seed) {
                EXPECT_EQ(Play(seed, true, Velmora::App::PlayOptions::AutopilotFrameCap).transcript, played.transcript)
                    << "the seed plays the same round again";
            }
        }
        ::testing::Test::RecordProperty("results", fmt::format("{}", fmt::join(results, "; ")));
        EXPECT_GE(wins, leastWins) << fmt::format("{}", fmt::join(results, "\n"));
    }

private:
    Round Play(std::uint64_t seed, bool ownPlayer, long long frameCap) const {
        EpisodeRound round(game, episode, scene, seed);
        round.frameCap = static_cast<int>(frameCap);
        return play(std::move(round), ownPlayer);
    }

    int game;
    std::string episode;
    std::string scene;
};

}  // namespace AutopilotTest
