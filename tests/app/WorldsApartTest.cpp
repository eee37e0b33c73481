// Two worlds in one process play the arena round at once, as `velmora play --autopilot --game 5`
// plays it (the hub, then the briefing and the arena with its own player; the other episodes bare
// levels), each with a seed of its own. Played in turns, frame by frame, and then with one of them gone (the first made
// or the last), each world's run is the run it plays alone: its transcript, its singletons, its
// class-level events, its score and its random draws are its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/Autopilot/Autopilot.h"
#include "app/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/RandomStream.h"
#include "episodes/orthelle/autopilot/ArenaPlayer.h"
#include "episodes/orthelle/content/OrthelleScene.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/ScoreManager.h"
#include "episodes/orthelle/qx/TowerHealth.h"
#include "hub/VarnholdManager.h"
#include "tests/app/support/RoundScenes.h"

namespace {

constexpr int ArenaGame = 5;

// What a run shows of itself at one moment.
struct Snapshot {
    std::vector<std::string> transcript;
    long long frame = 0;
    bool inArena = false;
    // The arena's singletons answer with this world's objects.
    bool ownManager = false, ownScoreKeeper = false;
    // Listeners on the arena's class-level events.
    std::size_t gameEndingListeners = 0, towerDiedListeners = 0, playerDiedListeners = 0;
    int score = -1;
    bool loggedIn = false;
    // The next draws of the world's generator (from a copy, so the run is not moved on).
    std::vector<std::uint64_t> nextDraws;

    bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& s, std::ostream* out) {
    *out << fmt::format("frame {0}, {1} lines (last: {2}), arena {3}, own manager {4}, own score keeper {5}, "
                        "listeners {6}/{7}/{8}, score {9}, logged in {10}, draws {11:x}",
                        s.frame, s.transcript.size(), s.transcript.empty() ? "" : s.transcript.back(), s.inArena,
                        s.ownManager, s.ownScoreKeeper, s.gameEndingListeners, s.towerDiedListeners,
                        s.playerDiedListeners, s.score, s.loggedIn, s.nextDraws.empty() ? 0 : s.nextDraws.front());
}

// One world playing the round. The lines logged while its world is current are its own.
class ArenaRound {
public:
    explicit ArenaRound(std::uint64_t seed) {
        Engine::WorldSettings settings;
        settings.seed = seed;
        world = std::make_unique<Engine::World>(settings);
        Velmora::App::RegisterContent(*world);
        AutopilotTest::RoundScenes::Register(*world, ArenaGame);
        // Sent to the arena after boot, as `--game 5` sends it.
        Velmora::App::PlayOptions options;
        options.autopilot = true;
        options.seed = seed;
        options.game = ArenaGame;
        EXPECT_TRUE(Velmora::App::BeginPlay(*world, options));
        autopilot = dynamic_cast<Velmora::App::Autopilot::Autopilot*>(world->GetSubsystem<Engine::InputSystem>().Source());
        if (!autopilot) ADD_FAILURE() << "no autopilot";
        else autopilot->SetPlayer(Orthelle::Content::OrthelleScene::SceneName, std::make_unique<Orthelle::Autopilot::ArenaPlayer>(seed));
    }

    void Hear(const Engine::LogEntry& entry) {
        if (world && Engine::World::Current() == world.get())
            transcript.push_back(fmt::format("[{0}] {1}", world->GetTime().frameCount, entry.text));
    }
    void Step() { world->Step(); }

    Snapshot Look() {
        Engine::World& w = *world;
        w.MakeCurrent();
        Snapshot s;
        s.transcript = transcript;
        s.frame = static_cast<long long>(w.GetTime().frameCount);
        const auto* manager = w.FindObjectOfType<Orthelle::QX::QXManager>();
        const auto* scoreKeeper = w.FindObjectOfType<Orthelle::QX::ScoreManager>();
        s.inArena = manager != nullptr;
        s.ownManager = Orthelle::QX::QXManager::Instance() == manager;
        s.ownScoreKeeper = Orthelle::QX::ScoreManager::Instance() == scoreKeeper;
        s.gameEndingListeners = Orthelle::QX::QXManager::GameEnding.In(w).Count();
        s.towerDiedListeners = Orthelle::QX::TowerHealth::TowerDied.In(w).Count();
        s.playerDiedListeners = Orthelle::QX::PlayerHealth::PlayerDied.In(w).Count();
        s.score = scoreKeeper ? scoreKeeper->Score() : -1;
        s.loggedIn = Varnhold::VarnholdManager::loggedIn.In(w);
        Engine::RandomStream draws = w.GetRandom();
        for (int i = 0; i < 3; ++i) s.nextDraws.push_back(draws.NextBits());
        return s;
    }

    std::unique_ptr<Engine::World> world;
    Velmora::App::Autopilot::Autopilot* autopilot = nullptr;
    std::vector<std::string> transcript;
};

// Routes every log line to the round whose world is running.
class Hearing {
public:
    explicit Hearing(std::vector<ArenaRound*> rounds) {
        Engine::Log::SetEcho([rounds = std::move(rounds)](const Engine::LogEntry& entry) {
            for (ArenaRound* round : rounds) round->Hear(entry);
        });
    }
    Hearing(const Hearing&) = delete;
    Hearing& operator=(const Hearing&) = delete;
    ~Hearing() { Engine::Log::SetEcho(nullptr); }
};

constexpr std::uint64_t FirstSeed = 3, SecondSeed = 5;
// Long enough for both rounds to be well into the arena; then the survivor plays on alone.
constexpr int TogetherFrames = 4200, AfterFrames = 600;

struct Alone {
    Snapshot atParting, atEnd;
};

Alone PlayAlone(std::uint64_t seed) {
    Engine::Log::Clear();
    ArenaRound round(seed);
    Hearing hearing({&round});
    Alone alone;
    for (int i = 0; i < TogetherFrames; ++i) round.Step();
    alone.atParting = round.Look();
    for (int i = 0; i < AfterFrames; ++i) round.Step();
    alone.atEnd = round.Look();
    return alone;
}

TEST(WorldsApart, TwoWorldsPlayingInTurnsEachPlayTheirOwnRunWhicheverGoesFirst) {
    const Alone first = PlayAlone(FirstSeed), second = PlayAlone(SecondSeed);
    ASSERT_TRUE(first.atParting.inArena && second.atParting.inArena) << "both rounds reach the arena"
        << ::testing::PrintToString(first.atParting) << fmt::format("{}", fmt::join(first.atParting.transcript, "\n"));
    ASSERT_TRUE(first.atParting.ownManager && first.atParting.ownScoreKeeper);
    ASSERT_GT(first.atParting.gameEndingListeners, 0u);
    ASSERT_NE(first.atParting.transcript, second.atParting.transcript) << "the seeds play different rounds";

    for (const bool firstMadeGoesFirst : {true, false}) {
        SCOPED_TRACE(firstMadeGoesFirst ? "the first world made goes first" : "the last world made goes first");
        Engine::Log::Clear();
        auto one = std::make_unique<ArenaRound>(FirstSeed);
        auto two = std::make_unique<ArenaRound>(SecondSeed);
        Hearing hearing({one.get(), two.get()});
        for (int i = 0; i < TogetherFrames; ++i) {
            one->Step();
            two->Step();
        }
        EXPECT_EQ(one->Look(), first.atParting);
        EXPECT_EQ(two->Look(), second.atParting);

        // The one that goes takes everything of its own with it; the other plays on as it would alone.
        std::unique_ptr<ArenaRound>& going = firstMadeGoesFirst ? one : two;
        std::unique_ptr<ArenaRound>& staying = firstMadeGoesFirst ? two : one;
        const Alone& expected = firstMadeGoesFirst ? second : first;
        going->world.reset();
        EXPECT_EQ(Engine::World::Current(), staying->world.get());
        for (int i = 0; i < AfterFrames; ++i) staying->Step();
        EXPECT_EQ(staying->Look(), expected.atEnd);
        staying->world.reset();
        EXPECT_EQ(Engine::World::Current(), nullptr);
    }
}

}  // namespace
