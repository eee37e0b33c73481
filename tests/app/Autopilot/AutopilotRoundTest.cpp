// The autopilot's whole round, driven as `velmora play --autopilot` drives it, through the game's hub,
// briefing and scoring screen with every episode the bare level: it logs in, launches every episode
// from the console, plays each briefing, leaves each scoring screen by Home or Next, saves six scores
// and ends in the hub; and a recording of the round replays to the same transcript.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/Autopilot/Autopilot.h"
#include "app/Content.h"
#include "common/content/ApplicationScene.h"
#include "common/content/BareLevelManager.h"
#include "common/content/BareLevels.h"
#include "common/game/VelmoraGame.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "framework/app/ApplicationManager.h"
#include "framework/save/ScoringManager.h"
#include "tests/app/support/RoundScenes.h"

namespace {

namespace Auto = Velmora::App::Autopilot;
using Velmora::App::PlayOptions;

struct Round {
    std::vector<std::string> transcript;
    std::vector<std::string> journal;
    bool complete = false;
    int played = 0;
    long long frames = 0;
    // Seconds from the last frame with anything but the hub loaded to the end of the round.
    double hubOnlySeconds = 0.0;
    // Seconds from the last change of the loaded scenes to the end.
    double unchangedSeconds = 0.0;
    std::string trouble;
    // The best score of each hero's table, in game order.
    std::vector<int> bestScores;
};

std::filesystem::path Temp(const std::string& name) {
    // The process id keeps runs of this test in other build trees on the same machine apart.
    return std::filesystem::temp_directory_path() / fmt::format("velmora-autopilot-{0}-{1}", ::getpid(), name);
}

// One run as the command line makes it: seeded, content registered (then changed by `alter`), input
// configured, then frames until the autopilot is done (or `frames` of a replay). Giving up fails the
// test unless `mayGiveUp`.
Round PlayRound(const PlayOptions& options, long long frames = PlayOptions::AutopilotFrameCap,
           const std::function<void(Engine::World&)>& alter = nullptr, bool mayGiveUp = false) {
    Engine::Log::Clear();
    Round round;
    {
        Engine::World world;
        Engine::Random::InitState(options.Seed());
        Engine::Log::SetEcho([&](const Engine::LogEntry& entry) {
            round.transcript.push_back(fmt::format("[{0}] {1}", world.GetTime().frameCount, entry.text));
        });
        Velmora::App::RegisterContent(world);
        AutopilotTest::RoundScenes::Register(world);
        if (alter) alter(world);
        EXPECT_TRUE(Velmora::App::BeginPlay(world, options));
        auto* autopilot = dynamic_cast<Auto::Autopilot*>(world.GetSubsystem<Engine::InputSystem>().Source());
        double lastBusy = 0.0, lastChange = 0.0;
        std::vector<std::string> loaded, before;
        auto hubOnly = [&] {
            for (const auto& scene : world.GetSceneManager().Scenes())
                if (scene->IsLoaded() && scene->Name() != "ApplicationManager" && scene->Name() != "Varnhold") return false;
            return true;
        };
        if (autopilot) {
            world.RunUntil([&] {
                const double now = world.GetTime().unscaledTime;
                if (!hubOnly()) lastBusy = now;
                loaded.clear();
                for (const auto& scene : world.GetSceneManager().Scenes())
                    if (scene->IsLoaded()) loaded.push_back(scene->Name());
                if (loaded != before) lastChange = now;
                before = loaded;
                return autopilot->Finished();
            }, static_cast<int>(frames));
            round.hubOnlySeconds = world.GetTime().unscaledTime - lastBusy;
            round.unchangedSeconds = world.GetTime().unscaledTime - lastChange;
        } else {
            world.RunFrames(static_cast<int>(frames));
        }
        round.frames = static_cast<long long>(world.GetTime().frameCount);
        if (autopilot) {
            round.complete = autopilot->RoundComplete();
            round.played = autopilot->GetTour().PlayedCount();
            round.journal = autopilot->Journal();
            round.trouble = autopilot->Trouble();
            if (!mayGiveUp && !round.trouble.empty()) ADD_FAILURE() << round.trouble;
        }
        auto* app = world.FindObjectOfType<QuorvexVR::Application::ApplicationManager>(true);
        for (int game = 1; game < static_cast<int>(Common::Game::VelmoraGame::Total); ++game) {
            const auto slot = Common::Game::HeroSaveLocation(static_cast<Common::Game::VelmoraGame>(game));
            const std::vector<int>* table =
                app && slot ? app->ScoringManager()->GameSaveDataTracker.GetFinalScoreForLevel(*slot) : nullptr;
            round.bestScores.push_back(table && !table->empty() ? table->front() : -1);
        }
        Engine::Log::Info("end");
    }
    Engine::Log::SetEcho(nullptr);
    return round;
}

int CountHolding(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

TEST(AutopilotRound, PlaysEveryEpisodeFromTheHubAndEndsThereWithSixScoresSaved) {
    PlayOptions options;
    options.autopilot = true;
    options.seed = 5;
    const Round round = PlayRound(options);

    EXPECT_TRUE(round.complete);
    EXPECT_EQ(round.played, 6);
    // Each the first score of a fresh table, above its zeros.
    EXPECT_EQ(CountHolding(round.transcript, " entered the hero's table at place 1."), 6);
    EXPECT_EQ(CountHolding(round.transcript, "Final score "), 6);
    for (std::size_t i = 0; i < round.bestScores.size(); ++i)
        EXPECT_GT(round.bestScores[i], 0) << "game " << i + 1;
    // Every episode once: one launch each, from the console or by Next game.
    for (const char* hero : {"Halvek", "Corvane", "Thalvor", "Zephran", "Orthelle", "Kestamir"})
        EXPECT_EQ(CountHolding(round.transcript, std::string("Level begun: ") + hero), 1) << hero;
    // Back in the hub, and nothing after that.
    std::string lastLevel;
    for (const std::string& line : round.transcript)
        if (line.find("Level begun: ") != std::string::npos) lastLevel = line.substr(line.find("Level begun: "));
    EXPECT_EQ(lastLevel, "Level begun: Varnhold");
    // It says it is done only once the last scoring screen has gone and the hub has stood alone a while.
    EXPECT_GE(round.hubOnlySeconds, Auto::Autopilot::SettleSeconds);

    EXPECT_EQ(CountHolding(round.journal, "select \"log in"), 1);
    const int byNext = CountHolding(round.journal, "select \"next");
    const int byHome = CountHolding(round.journal, "select \"home");
    EXPECT_GT(byNext, 0);
    EXPECT_GT(byHome, 0);
    EXPECT_EQ(byNext + byHome, 6) << fmt::format("{}", fmt::join(round.journal, "\n"));
    // Each episode's briefing: PlayRound, then the start button; the hub's briefing passes by itself.
    // Each button by its words once, though its name and its text both say them.
    EXPECT_EQ(CountHolding(round.journal, "select \"play\" in "), 6);
    EXPECT_EQ(CountHolding(round.journal, "select \"start button\" in "), 6);
    EXPECT_EQ(byNext, CountHolding(round.journal, "select \"next\" in ")) << fmt::format("{}", fmt::join(round.journal, "\n"));
    EXPECT_EQ(byHome, CountHolding(round.journal, "select \"home\" in ")) << fmt::format("{}", fmt::join(round.journal, "\n"));
    EXPECT_EQ(CountHolding(round.journal, "could not") + CountHolding(round.journal, "lost sight"), 0)
        << fmt::format("{}", fmt::join(round.journal, "\n"));
}

// An episode that never ends: with nothing to select and no scene changing, the autopilot waits the
// episode's patience and then gives up, saying where it was.
TEST(AutopilotRound, AnEpisodeThatNeverEndsIsGivenUpAfterTenMinutes) {
    PlayOptions options;
    options.autopilot = true;
    options.seed = 5;
    const Round round = PlayRound(options, PlayOptions::AutopilotFrameCap, [](Engine::World& world) {
        world.GetRegistry().Register(Common::Content::ApplicationScene::LevelSceneName(1), [](Engine::Scene& scene) {
            Common::Content::BareLevels::Build(scene, 1);
            for (Engine::GameObject* root : scene.RootObjects())
                if (auto* manager = root->GetComponent<Common::Content::BareLevelManager>()) manager->playSeconds = 1.0e6f;
        });
    }, true);
    EXPECT_FALSE(round.complete);
    EXPECT_EQ(round.trouble, "nothing to do for 600 s with ApplicationManager, Halvek loaded, 0 of 6 episodes played");
    EXPECT_GE(round.unchangedSeconds, 600.0);
    EXPECT_LT(round.unchangedSeconds, 600.1);
}

TEST(AutopilotRound, TheSameSeedPlaysTheSameRoundAndARecordingOfItReplaysToTheSameTranscript) {
    const auto recording = Temp("round.txt");
    PlayOptions recorded;
    recorded.autopilot = true;
    recorded.seed = 11;
    recorded.record = recording.string();
    const Round first = PlayRound(recorded);
    ASSERT_TRUE(first.complete);

    PlayOptions again = recorded;
    again.record.clear();
    EXPECT_EQ(PlayRound(again).transcript, first.transcript);

    PlayOptions replay;
    replay.seed = 11;
    replay.replay = recording.string();
    const Round replayed = PlayRound(replay, first.frames);
    EXPECT_EQ(replayed.transcript, first.transcript);
    EXPECT_EQ(replayed.bestScores, first.bestScores);
    std::filesystem::remove(recording);
}

}  // namespace
