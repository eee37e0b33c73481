// The autopilot drives the car level as `velmora play --autopilot` plays it: from the hub's console
// through the briefing, the race and the scoring screen, with the car level's own driver. For each of
// a dozen seeds the round reaches the level's end-of-level menu, the race is won, and its score beats
// that of the same seed played by an autopilot that does nothing in the level (whose car runs
// straight on at full throttle). The transcript tells the kills and the end of the race.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/Autopilot/Autopilot.h"
#include "app/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "episodes/corvane/autopilot/DriverPlayer.h"
#include "tests/app/support/RoundScenes.h"

namespace {

namespace Auto = Velmora::App::Autopilot;
using Corvane::Autopilot::DriverPlayer;
using Velmora::App::PlayOptions;
constexpr int CarGame = 2;

struct Race {
    std::vector<std::string> journal;
    DriverPlayer::Tally tally;
    int score = 0;
    int kills = 0;  // told by the transcript
    std::string over;
    bool ended = false;
};

// One round from the hub up to the car level's end-of-level menu, with the level's driver or with a
// player that does nothing there.
Race Play(std::uint64_t seed, bool driver) {
    Engine::Log::Clear();
    Race race;
    {
        Engine::World world;
        Engine::Random::InitState(seed);
        const std::string ended = "End-of-level menu: Corvane ";
        Engine::Log::SetEcho([&](const Engine::LogEntry& entry) {
            if (entry.text.rfind("Corvane: an enemy car is", 0) == 0) ++race.kills;
            if (entry.text.rfind("Corvane: the race is over", 0) == 0) race.over = entry.text;
            if (entry.text.rfind(ended, 0) != 0) return;
            race.ended = true;
            const std::size_t at = entry.text.find("with a score of ");
            if (at != std::string::npos) race.score = std::stoi(entry.text.substr(at + 16));
        });
        Velmora::App::RegisterContent(world);
        AutopilotTest::RoundScenes::Register(world, CarGame);
        auto* autopilot = AutopilotTest::RoundScenes::BeginAutopilot(world, seed);
        if (!autopilot) return race;
        auto player = std::make_unique<DriverPlayer>(seed);
        const DriverPlayer* playing = player.get();
        if (driver) autopilot->SetPlayer(DriverPlayer::SceneName, std::move(player));
        else autopilot->SetPlayer(DriverPlayer::SceneName, std::make_unique<Auto::WaitingPlayer>());
        world.RunUntil([&] { return race.ended || autopilot->Finished(); }, static_cast<int>(PlayOptions::AutopilotFrameCap));
        if (!autopilot->Trouble().empty()) race.journal.push_back("trouble: " + autopilot->Trouble());
        for (const std::string& line : autopilot->Journal()) race.journal.push_back(line);
        if (driver) race.tally = playing->GetTally();
    }
    Engine::Log::SetEcho(nullptr);
    return race;
}

TEST(CarRace, TheDriverRamsAndShootsEnemyCarsAndBeatsAnIdleRaceForEverySeed) {
    std::vector<std::string> results;
    for (std::uint64_t seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(fmt::format("seed {0}", seed));
        const Race played = Play(seed, true);
        ASSERT_TRUE(played.ended) << fmt::format("{}", fmt::join(played.journal, "\n"));
        const Race idle = Play(seed, false);
        ASSERT_TRUE(idle.ended);
        results.push_back(fmt::format("seed {}: {} kills, {} against idle {}", seed, played.kills, played.score, idle.score));
        EXPECT_GT(played.score, idle.score);
        EXPECT_GT(played.kills, 0);
        EXPECT_GT(played.tally.boosts, 0);
        EXPECT_GT(played.tally.steeredFrames, 0);
        EXPECT_EQ(played.over, "Corvane: the race is over; the player wins.");
    }
    RecordProperty("results", fmt::format("{}", fmt::join(results, "; ")));
}

}  // namespace
