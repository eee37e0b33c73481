// The autopilot plays the arena as `velmora play --autopilot` plays it: from the hub's console through
// the briefing, the whole match and the scoring screen, with the arena's own player. The same seed
// played by an autopilot that does nothing in the arena gives the baseline its score must beat. The
// other episodes are the bare levels that end by themselves, and the match's timer is shortened so
// the run fits the test budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/Autopilot/Autopilot.h"
#include "app/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Random.h"
#include "episodes/orthelle/autopilot/ArenaPlayer.h"
#include "episodes/orthelle/content/EnemyContent.h"
#include "episodes/orthelle/content/OrthelleScene.h"
#include "episodes/orthelle/content/PlayerContent.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/ScoreManager.h"
#include "tests/app/support/RoundScenes.h"

namespace {

namespace Auto = Velmora::App::Autopilot;
using Velmora::App::PlayOptions;
constexpr int ArenaGame = 5;

struct Match {
    std::vector<std::string> transcript;
    std::vector<std::string> journal;
    Orthelle::Autopilot::ArenaPlayer::Tally tally;
    // The score the end-of-level menu showed; for a match still going at the cap, its running score.
    int score = 0;
    bool ended = false;
    long long frames = 0;
};

int Count(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

// One round from the hub up to the arena's end-of-level menu, with the arena's player or with one
// that does nothing there; at most `frames` frames. The match is won once `winSeconds` have been
// played and the arena is clear.
Match Play(std::uint64_t seed, bool arenaPlayer, int winSeconds, long long frames) {
    Engine::Log::Clear();
    Match match;
    {
        Engine::World world;
        Engine::Random::InitState(seed);
        const std::string ended = "End-of-level menu: Orthelle ";
        Engine::Log::SetEcho([&](const Engine::LogEntry& entry) {
            match.transcript.push_back(fmt::format("[{0}] {1}", world.GetTime().frameCount, entry.text));
            if (entry.text.rfind(ended, 0) == 0) {
                match.ended = true;
                const std::size_t at = entry.text.find("with a score of ");
                if (at != std::string::npos) match.score = std::stoi(entry.text.substr(at + 16));
            }
        });
        Velmora::App::RegisterContent(world);
        AutopilotTest::RoundScenes::Register(world, ArenaGame);
        Engine::SceneRegistry& registry = world.GetRegistry();
        registry.Register(Orthelle::Content::OrthelleScene::SceneName, [winSeconds](Engine::Scene& scene) {
            const auto arena = Orthelle::Content::OrthelleScene::BuildArena(scene);
            Orthelle::Content::EnemyContent::Build(scene, arena);
            Orthelle::Content::PlayerContent::Build(scene, arena);
            arena.managers->GetComponent<Orthelle::QX::QXManager>()->GameWinTimer = winSeconds;
        });
        auto* autopilot = AutopilotTest::RoundScenes::BeginAutopilot(world, seed);
        if (!autopilot) return match;
        auto player = std::make_unique<Orthelle::Autopilot::ArenaPlayer>(seed);
        const Orthelle::Autopilot::ArenaPlayer* playing = player.get();
        if (arenaPlayer) autopilot->SetPlayer(Orthelle::Autopilot::ArenaPlayer::SceneName, std::move(player));
        else autopilot->SetPlayer(Orthelle::Autopilot::ArenaPlayer::SceneName, std::make_unique<Auto::WaitingPlayer>());

        world.RunUntil(
            [&] {
                if (const auto* score = Orthelle::QX::ScoreManager::Instance(); score && !match.ended) match.score = score->Score();
                return match.ended || autopilot->Finished();
            },
            static_cast<int>(frames));
        match.frames = static_cast<long long>(world.GetTime().frameCount);
        if (!autopilot->Trouble().empty()) match.journal.push_back("trouble: " + autopilot->Trouble());
        for (const std::string& line : autopilot->Journal()) match.journal.push_back(line);
        if (arenaPlayer) match.tally = playing->GetTally();
    }
    Engine::Log::SetEcho(nullptr);
    return match;
}

TEST(ArenaMatch, TheArenaPlayerFightsThroughAMatchAndBeatsAPlayerWhoDoesNothing) {
    constexpr std::uint64_t Seed = 7;
    // Two minutes of the timer: long enough for the goddess form, short enough for the test budget.
    constexpr int WinSeconds = 120;
    const Match played = Play(Seed, true, WinSeconds, PlayOptions::AutopilotFrameCap);
    ASSERT_TRUE(played.ended) << fmt::format("{}", fmt::join(played.journal, "\n"));
    // Doing nothing loses the match in the end; compared at the latest when the played one ended.
    const Match idle = Play(Seed, false, WinSeconds, played.frames + 60 * 60);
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
    // And the seed plays it the same way again.
    EXPECT_EQ(Play(Seed, true, WinSeconds, played.frames).transcript, played.transcript);
}

}  // namespace
