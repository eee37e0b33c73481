// The autopilot plays the underwater chase as `velmora play --autopilot` plays it: from the hub's
// console through the briefing, the chase and the scoring screen, with the underwater level's own
// player, over seeds 0 to 11. The same seed played by an autopilot that does nothing in the level
// (it swims on behind the boss, which it never harms; the level stands after the played chase's
// length and two minutes more, and its score is what quitting it then would give) is the baseline
// its score must beat. The other episodes are the bare levels
// that end by themselves.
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
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/autopilot/SwimmerPlayer.h"
#include "tests/app/support/RoundScenes.h"

namespace {

namespace Auto = Velmora::App::Autopilot;
using Velmora::App::PlayOptions;
constexpr int ThalvorGame = 3;

struct Chase {
    std::vector<std::string> transcript;
    std::vector<std::string> journal;
    Thalvor::Autopilot::SwimmerPlayer::Tally tally;
    int score = 0;
    bool ended = false;
    bool won = false;
    int frames = 0;
};

// One round from the hub up to the underwater level's end-of-level menu, with the level's player or
// with one that does nothing there.
Chase Play(std::uint64_t seed, bool swimmerPlayer, int frameCap = static_cast<int>(PlayOptions::AutopilotFrameCap)) {
    Engine::Log::Clear();
    Chase race;
    {
        Engine::World world;
        Engine::Random::InitState(seed);
        const std::string ended = "End-of-level menu: Thalvor ";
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
        AutopilotTest::RoundScenes::Register(world, ThalvorGame);
        auto* autopilot = AutopilotTest::RoundScenes::BeginAutopilot(world, seed);
        if (!autopilot) return race;
        auto player = std::make_unique<Thalvor::Autopilot::SwimmerPlayer>(seed);
        const Thalvor::Autopilot::SwimmerPlayer* playing = player.get();
        if (swimmerPlayer) autopilot->SetPlayer(Thalvor::Autopilot::SwimmerPlayer::SceneName, std::move(player));
        else autopilot->SetPlayer(Thalvor::Autopilot::SwimmerPlayer::SceneName, std::make_unique<Auto::WaitingPlayer>());
        const std::uint64_t start = world.GetTime().frameCount;
        world.RunUntil([&] { return race.ended || autopilot->Finished(); }, frameCap);
        race.frames = static_cast<int>(world.GetTime().frameCount - start);
        if (!race.ended)
            if (const auto* manager = world.FindObjectOfType<Thalvor::ThalvorGameManager>()) {
                race.score = manager->CalculateBaseScore() + manager->CalculateNegatives() + manager->CalculateOtherBonus() +
                             manager->CalculateTimeBonus();
                race.journal.push_back(fmt::format("standing after {} frames", race.frames));
            }
        if (!autopilot->Trouble().empty()) race.journal.push_back("trouble: " + autopilot->Trouble());
        for (const std::string& line : autopilot->Journal()) race.journal.push_back(line);
        if (swimmerPlayer) race.tally = playing->GetTally();
    }
    Engine::Log::SetEcho(nullptr);
    return race;
}

TEST(UnderwaterChase, TheSwimmerBeatsTheBossInMostSeedsAndOutscoresAnIdleSwimInEvery) {
    int wins = 0;
    std::vector<std::string> results;
    for (std::uint64_t seed = 0; seed < 12; ++seed) {
        const Chase chase = Play(seed, true);
        ASSERT_TRUE(chase.ended) << "seed " << seed << "\n" << fmt::format("{}", fmt::join(chase.journal, "\n"));
        const Chase idle = Play(seed, false, chase.frames + 120 * 60);
        EXPECT_FALSE(idle.won) << seed;
        EXPECT_GT(chase.score, idle.score) << seed;
        results.push_back(fmt::format("seed {}: {} {} (idle {})", seed, chase.won ? "won" : "lost", chase.score, idle.score));
        wins += chase.won ? 1 : 0;
        EXPECT_GT(chase.tally.dashes, 0) << seed;
        if (seed == 3) {
            EXPECT_EQ(Play(seed, true).transcript, chase.transcript) << "the seed plays the same chase again";
        }
    }
    EXPECT_GE(wins, 6) << fmt::format("{}", fmt::join(results, "\n"));
}

}  // namespace
