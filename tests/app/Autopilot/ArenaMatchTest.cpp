// The autopilot plays the arena as `velmora play --autopilot` plays it: from the hub's console through
// the briefing, the whole match and the scoring screen, with the arena's own player. The same seed
// played by an autopilot that does nothing in the arena gives the baseline its score must beat. The
// other episodes are the bare levels that end by themselves, and the match's timer is shortened so
// the run fits the test budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "episodes/orthelle/autopilot/ArenaPlayer.h"
#include "episodes/orthelle/content/EnemyContent.h"
#include "episodes/orthelle/content/OrthelleScene.h"
#include "episodes/orthelle/content/PlayerContent.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/ScoreManager.h"
#include "tests/app/support/EpisodeRound.h"

namespace {

using Orthelle::Autopilot::ArenaPlayer;
using Velmora::App::PlayOptions;
// The score the end-of-level menu showed; for a match still going at the cap, its running score.
using Match = AutopilotTest::PlayedEpisode<ArenaPlayer>;
constexpr int ArenaGame = 5;

int Count(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

// One round from the hub up to the arena's end-of-level menu, with the arena's player or with one
// that does nothing there; at most `frames` frames. The match is won once `winSeconds` have been
// played and the arena is clear.
Match PlayMatch(std::uint64_t seed, bool arenaPlayer, int winSeconds, long long frames) {
    AutopilotTest::EpisodeRound round(ArenaGame, "Orthelle", Orthelle::Content::OrthelleScene::SceneName, seed);
    round.frameCap = static_cast<int>(frames);
    round.setUp = [winSeconds](Engine::World& world) {
        world.GetRegistry().Register(Orthelle::Content::OrthelleScene::SceneName, [winSeconds](Engine::Scene& scene) {
            const auto arena = Orthelle::Content::OrthelleScene::BuildArena(scene);
            Orthelle::Content::EnemyContent::Build(scene, arena);
            Orthelle::Content::PlayerContent::Build(scene, arena);
            arena.managers->GetComponent<Orthelle::QX::QXManager>()->GameWinTimer = winSeconds;
        });
    };
    round.eachFrame = [](AutopilotTest::EpisodeRoundResult& match) {
        if (const auto* score = Orthelle::QX::ScoreManager::Instance(); score && !match.ended) match.score = score->Score();
    };
    return AutopilotTest::PlayEpisode<ArenaPlayer>(std::move(round), arenaPlayer);
}

TEST(ArenaMatch, TheArenaPlayerFightsThroughAMatchAndBeatsAPlayerWhoDoesNothing) {
    constexpr std::uint64_t Seed = 7;
    // Two minutes of the timer: long enough for the goddess form, short enough for the test budget.
    constexpr int WinSeconds = 120;
    const Match played = PlayMatch(Seed, true, WinSeconds, PlayOptions::AutopilotFrameCap);
    ASSERT_TRUE(played.ended) << fmt::format("{}", fmt::join(played.journal, "\n"));
    // Doing nothing loses the match in the end; compared at the latest when the played one ended.
    const Match idle = PlayMatch(Seed, false, WinSeconds, played.endFrame + 60 * 60);
    EXPECT_GT(played.score, idle.score) << "the idle match " << (idle.ended ? "ended" : "was still going");

    // It fought with every move it has.
    EXPECT_GT(played.tally.swings, 0);
    EXPECT_GT(played.tally.dashes, 0);
    EXPECT_GT(played.tally.shieldStrokes, 0);
    EXPECT_GT(played.tally.blastStrokes, 0);
    // The transcript tells the match: its kills, dashes and forms, and the score it ended with.
    EXPECT_GT(Count(played.transcript, "Arena: dash."), 0);
    EXPECT_GT(Count(played.transcript, "Arena: killing blow with the sword."), 0);
    EXPECT_GT(Count(played.transcript, "Arena: enemy killed; "), 12);
    EXPECT_GT(Count(played.transcript, "Arena: goddess form."), 0);
    EXPECT_GT(Count(played.transcript, "Arena: area attack."), 0);
    EXPECT_EQ(Count(played.transcript, "Enemies Killed: "), 1);
    EXPECT_EQ(Count(played.transcript, "End-of-level menu: Orthelle "), 1);
    // How it ended and why, as its menu has it, and the final score that went into the table.
    EXPECT_TRUE(played.over.starts_with(played.won ? "Orthelle: play is over; the player wins: time is up, every enemy is beaten and the tower stands."
                                                   : "Orthelle: play is over; the player loses: the enemies brought the "))
        << played.over;
    EXPECT_EQ(played.finalScoreLines, 1);
    EXPECT_TRUE(!idle.ended || idle.over.starts_with("Orthelle: play is over; the player loses: the enemies brought the ")) << idle.over;
    // And the seed plays it the same way again.
    EXPECT_EQ(PlayMatch(Seed, true, WinSeconds, played.endFrame).transcript, played.transcript);
}

}  // namespace
