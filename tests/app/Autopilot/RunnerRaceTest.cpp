// The autopilot runs the race as `velmora play --autopilot` plays it: from the hub's console through
// the briefing, the race and the scoring screen, with the running level's own player, over seeds 0
// to 11. The same seed played by an autopilot that does nothing in the race gives the baseline its
// score must beat. The other episodes are the bare levels that end by themselves.
#include <gtest/gtest.h>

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
#include "episodes/zephran/autopilot/RunnerPlayer.h"
#include "tests/app/support/RoundScenes.h"

namespace {

namespace Auto = Velmora::App::Autopilot;
using Velmora::App::PlayOptions;
constexpr int ZephranGame = 4;

struct Race {
    std::vector<std::string> transcript;
    std::vector<std::string> journal;
    Zephran::Autopilot::RunnerPlayer::Tally tally;
    int score = 0;
    bool ended = false;
    bool won = false;
};

// One round from the hub up to the running level's end-of-level menu, with the level's player or
// with one that does nothing there.
Race Play(std::uint64_t seed, bool runnerPlayer) {
    Engine::Log::Clear();
    Race race;
    {
        Engine::World world;
        Engine::Random::InitState(seed);
        const std::string ended = "End-of-level menu: Zephran ";
        Engine::Log::SetEcho([&](const Engine::LogEntry& entry) {
            race.transcript.push_back(fmt::format("[{0}] {1}", world.GetTime().frameCount, entry.text));
            if (entry.text.rfind(ended, 0) == 0) {
                race.ended = true;
                race.won = entry.text.rfind(ended + "won", 0) == 0;
                const std::size_t at = entry.text.find("with a score of ");
                if (at != std::string::npos) race.score = std::stoi(entry.text.substr(at + 16));
            }
        });
        Velmora::App::RegisterContent(world);
        AutopilotTest::RoundScenes::Register(world, ZephranGame);
        auto* autopilot = AutopilotTest::RoundScenes::BeginAutopilot(world, seed);
        if (!autopilot) return race;
        auto player = std::make_unique<Zephran::Autopilot::RunnerPlayer>(seed);
        const Zephran::Autopilot::RunnerPlayer* playing = player.get();
        if (runnerPlayer) autopilot->SetPlayer(Zephran::Autopilot::RunnerPlayer::SceneName, std::move(player));
        else autopilot->SetPlayer(Zephran::Autopilot::RunnerPlayer::SceneName, std::make_unique<Auto::WaitingPlayer>());
        world.RunUntil([&] { return race.ended || autopilot->Finished(); }, static_cast<int>(PlayOptions::AutopilotFrameCap));
        if (!autopilot->Trouble().empty()) race.journal.push_back("trouble: " + autopilot->Trouble());
        for (const std::string& line : autopilot->Journal()) race.journal.push_back(line);
        if (runnerPlayer) race.tally = playing->GetTally();
    }
    Engine::Log::SetEcho(nullptr);
    return race;
}

TEST(RunnerRace, TheRunnerPlayerBeatsTheRivalInMostSeedsAndOutscoresDoingNothing) {
    int wins = 0;
    std::vector<std::string> results;
    for (std::uint64_t seed = 0; seed < 12; ++seed) {
        const Race race = Play(seed, true);
        ASSERT_TRUE(race.ended) << "seed " << seed << "\n" << fmt::format("{}", fmt::join(race.journal, "\n"));
        results.push_back(fmt::format("seed {}: {} {}", seed, race.won ? "won" : "lost", race.score));
        wins += race.won ? 1 : 0;
        // It pumped, ran the walls and slowed time.
        EXPECT_GT(race.tally.pumpFrames, 0) << seed;
        EXPECT_GT(race.tally.turnFrames, 0) << seed;
        EXPECT_GT(race.tally.slowMotionFrames, 0) << seed;
        if (seed == 3) {
            const Race idle = Play(seed, false);
            ASSERT_TRUE(idle.ended);
            EXPECT_GT(race.score, idle.score);
            // And the seed runs the same race again.
            EXPECT_EQ(Play(seed, true).transcript, race.transcript);
        }
    }
    EXPECT_GE(wins, 6) << fmt::format("{}", fmt::join(results, "\n"));
}

}  // namespace
