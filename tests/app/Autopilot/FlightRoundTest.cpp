// The autopilot flies the flying level as `velmora play --autopilot` plays it: from the hub's console
// through the briefing, the flight and the scoring screen, with the flying level's own player and the
// other episodes the bare levels that end by themselves. For each of a dozen seeds the round reaches
// the level's end-of-level menu, and its score beats that of the same seed played by an autopilot
// that does nothing in the level (which still flies the course: the flight follows the head). The
// transcript tells the kills and the end of play.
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
#include "episodes/kestamir/autopilot/FlightPlayer.h"
#include "episodes/kestamir/content/KestamirScene.h"
#include "tests/app/support/RoundScenes.h"

namespace {

namespace Auto = Velmora::App::Autopilot;
using Velmora::App::PlayOptions;
constexpr int FlyingGame = 6;

struct Flight {
    std::vector<std::string> journal;
    Kestamir::Autopilot::FlightPlayer::Tally tally;
    int score = 0;
    // What the transcript told: kills by the beam, and how play ended.
    int burnt = 0;
    std::string over;
    bool ended = false;
    long long frames = 0;
};

// One round from the hub up to the flying level's end-of-level menu, with the level's player or with
// one that does nothing there; at most `frames` frames.
Flight Play(std::uint64_t seed, bool flightPlayer, long long frames) {
    Engine::Log::Clear();
    Flight flight;
    {
        Engine::World world;
        Engine::Random::InitState(seed);
        const std::string ended = "End-of-level menu: Kestamir ";
        Engine::Log::SetEcho([&](const Engine::LogEntry& entry) {
            if (entry.text.rfind("Kestamir: a Skarnid is killed by heat vision", 0) == 0) ++flight.burnt;
            if (entry.text.rfind("Kestamir: play is over", 0) == 0) flight.over = entry.text;
            if (entry.text.rfind(ended, 0) != 0) return;
            flight.ended = true;
            const std::size_t at = entry.text.find("with a score of ");
            if (at != std::string::npos) flight.score = std::stoi(entry.text.substr(at + 16));
        });
        Velmora::App::RegisterContent(world);
        AutopilotTest::RoundScenes::Register(world, FlyingGame);
        auto* autopilot = AutopilotTest::RoundScenes::BeginAutopilot(world, seed);
        if (!autopilot) return flight;
        auto player = std::make_unique<Kestamir::Autopilot::FlightPlayer>(seed);
        const Kestamir::Autopilot::FlightPlayer* playing = player.get();
        if (flightPlayer) autopilot->SetPlayer(Kestamir::Content::KestamirScene::SceneName, std::move(player));
        else autopilot->SetPlayer(Kestamir::Content::KestamirScene::SceneName, std::make_unique<Auto::WaitingPlayer>());
        world.RunUntil([&] { return flight.ended || autopilot->Finished(); }, static_cast<int>(frames));
        flight.frames = static_cast<long long>(world.GetTime().frameCount);
        if (!autopilot->Trouble().empty()) flight.journal.push_back("trouble: " + autopilot->Trouble());
        for (const std::string& line : autopilot->Journal()) flight.journal.push_back(line);
        if (flightPlayer) flight.tally = playing->GetTally();
    }
    Engine::Log::SetEcho(nullptr);
    return flight;
}

TEST(FlightRound, TheFlightPlayerBurnsEnemiesAndBeatsAnIdleFlightForEverySeed) {
    for (std::uint64_t seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(fmt::format("seed {0}", seed));
        const Flight played = Play(seed, true, PlayOptions::AutopilotFrameCap);
        ASSERT_TRUE(played.ended) << fmt::format("{}", fmt::join(played.journal, "\n"));
        const Flight idle = Play(seed, false, played.frames + 120 * 60);
        ASSERT_TRUE(idle.ended);
        EXPECT_GT(played.score, idle.score);
        EXPECT_GT(played.tally.burns, 0);
        EXPECT_GT(played.tally.boosts, 0);
        EXPECT_GT(played.burnt, 0);
        EXPECT_EQ(played.over, "Kestamir: play is over; the player wins.");
    }
}

}  // namespace
