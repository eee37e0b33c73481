// The main road through the game's own scene content: boot behind "Loading", a level behind
// "LoadGame", its end through "EndGame" with the score saved in the hero's table, and the scoring
// menu's three choices, each reaching the right level.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "framework/app/ApplicationManager.h"
#include "common/content/ApplicationScene.h"
#include "common/content/BareLevelManager.h"
#include "common/content/BareLevels.h"
#include "common/content/EndGameScene.h"
#include "common/ui/UIScoringMenu.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"
#include "common/game/VelmoraScore.h"
#include "framework/game/ActiveLevel.h"
#include "framework/save/Preference.h"
#include "framework/save/SaveXml.h"
#include "framework/save/ScoringManager.h"
#include "framework/ui/LoadingStatus.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/content/TransitionScenes.h"
#include "tests/engine/support/TempPath.h"

namespace {

namespace App = QuorvexVR::Application;
namespace GameContent = Common::Content;
using App::Game::Scoring::SaveLocation;
using Trace = std::vector<std::string>;

// Runs the game's real scene content from boot to the scoring menu and records each scene load and
// unload in order, as "+name" and "-name". Boot registers the scenes, starts the trace and loads
// the application scene; BootToHub goes on until a level may be requested, and PlayToScoring takes
// one game to its end menu. Tests clear the trace between these stages so that it covers a single
// journey. The waits go by lines in the log, which is shared by all worlds and therefore cleared
// for each fixture.
class MainRoad : public ::testing::Test {
protected:
    MainRoad() { Engine::Log::Clear(); }

    void Boot() {
        GameContent::ApplicationScene::Register(world.GetRegistry());
        App::UI::Content::TransitionScenes::Register(world.GetRegistry());
        GameContent::EndGameScene::Register(world.GetRegistry());
        GameContent::BareLevels::Register(world.GetRegistry());
        auto& scenes = world.GetSceneManager();
        // Both listeners are added before the first load, so the trace begins with
        // "+ApplicationManager".
        scenes.SceneLoaded += Engine::Delegate<Engine::Scene&, Engine::LoadSceneMode>::Make(
            this, "loaded", [this](Engine::Scene& scene, Engine::LoadSceneMode) { road.push_back("+" + scene.Name()); });
        scenes.SceneUnloaded += Engine::Delegate<Engine::Scene&>::Make(
            this, "unloaded", [this](Engine::Scene& scene) { road.push_back("-" + scene.Name()); });
        ASSERT_NE(scenes.LoadScene("ApplicationManager"), nullptr);
        app = world.FindObjectOfType<App::ApplicationManager>();
        ASSERT_NE(app, nullptr);
    }

    // Boots and waits until the hub has begun and "Loading" has gone: only then may a level be asked
    // for (a request while a loading scene unloads is refused).
    bool BootToHub() {
        Boot();
        return RunUntilLogged("Level begun: Varnhold") &&
               world.RunUntil([&] { return !app->UIManager()->LoadingStatus()->IsLoadingOrShowing(); }, 200);
    }
    bool RunUntilLogged(const std::string& line, int maxFrames = 2000) {
        return world.RunUntil([&] { return Engine::Log::Contains(line); }, maxFrames);
    }
    // For lines that may have been logged before: a plain search would be satisfied by the old
    // line at once, while a count one higher than before needs a new one.
    bool RunUntilCount(const std::string& line, std::size_t count, int maxFrames = 2000) {
        return world.RunUntil([&] { return Engine::Log::Count(line) >= count; }, maxFrames);
    }
    std::vector<int> Table(SaveLocation location) {
        return *app->ScoringManager()->GameSaveDataTracker.GetFinalScoreForLevel(location);
    }
    // Plays the requested game to its scoring scene; returns its final score.
    int PlayToScoring(int game) {
        const std::string scene = GameContent::ApplicationScene::LevelSceneName(game);
        // Taken before the load, so the wait ends with this game's menu and not with one from an
        // earlier play.
        const std::size_t saved = Engine::Log::Count("Menu \"EndGame Menu\" may close");
        app->LoadGame(game, 0);
        EXPECT_TRUE(RunUntilCount("Menu \"EndGame Menu\" may close", saved + 1));
        auto* score = app->ScoringManager()->GetLastScore<Common::Game::VelmoraScore>();
        // A missing score gives -1, which no played level is expected to return, so a check for a
        // score above 0 fails.
        return score ? score->FinalScore : -1;
    }

    // Declared before the world, which reports its last unloads while it is destroyed.
    Trace road;
    Engine::World world;
    App::ApplicationManager* app = nullptr;
};

TEST_F(MainRoad, BootShowsLoadingThenTheHubBehindItThenUnloadsIt) {
    Boot();
    ASSERT_TRUE(RunUntilLogged("Level begun: Varnhold"));
    // The hub begins while "Loading" is still there, so its unload needs a wait of its own before
    // the trace is compared.
    ASSERT_TRUE(world.RunUntil([&] { return !road.empty() && road.back() == "-Loading"; }, 100));
    EXPECT_EQ(road, (Trace{"+ApplicationManager", "+Loading", "+Varnhold", "-Loading"}));
    EXPECT_EQ(app->ActiveLevel()->GameIndex(), 0);
    EXPECT_NE(app->ActiveLevel()->CurrentGameManager(), nullptr);
    EXPECT_EQ(Engine::Application::CompanyName(), "Quorvex");
    for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
}

TEST_F(MainRoad, ALevelEndsInTheScoringSceneWithItsScoreSavedInTheHerosTable) {
    ASSERT_TRUE(BootToHub());
    road.clear();
    const int score = PlayToScoring(5);
    // The next scene is loaded before the one it replaces is unloaded, at the start and at the end
    // of the level, so a loading or scoring scene always covers the change.
    EXPECT_EQ(road, (Trace{"+LoadGame", "-Varnhold", "+Orthelle", "-LoadGame", "+EndGame", "-Orthelle"}));
    EXPECT_GT(score, 0);
    // One play on an empty table fills the first of five places and leaves the rest at 0.
    EXPECT_EQ(Table(SaveLocation::Orthelle), (std::vector<int>{score, 0, 0, 0, 0}));
    // The tables were written as XML to the store and the log as the score was recorded, before the
    // level quit, and again once the level had gone.
    const std::string stored =
        world.GetPreferences().GetString(App::Preferences::Preference::KeyFor("finalscores"));
    EXPECT_NE(stored.find("<OrthelleScoreData><Score>" + std::to_string(score) + "</Score>"), std::string::npos);
    // The stored XML is also one whole log line, so its place shows when it was written. The first
    // copy must come before the quit line, and the search starting at the quit line must find
    // another. If the quit line were absent, that second search would start at the end and fail.
    const auto lines = Engine::Log::Lines();
    const auto written = std::find(lines.begin(), lines.end(), stored);
    const auto gone = std::find(lines.begin(), lines.end(), "Level quit: Orthelle");
    EXPECT_LT(written - lines.begin(), gone - lines.begin());
    EXPECT_NE(std::find(gone, lines.end(), stored), lines.end());
    for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
}

struct Choice {
    friend void PrintTo(const Choice& c, std::ostream* out) { *out << c.name; }
    const char* name;
    int game;
    const char* button;  // on the end-of-level menu
    int nextGame;
};

class RoadScoringChoices : public MainRoad, public ::testing::WithParamInterface<Choice> {};

TEST_P(RoadScoringChoices, EachChoiceReachesItsLevelAndTheScoringSceneGoes) {
    const Choice& c = GetParam();
    ASSERT_TRUE(BootToHub());
    PlayToScoring(c.game);
    // Drops the way to the scoring scene, so the trace below holds only what the click causes.
    road.clear();
    auto* menu = world.FindObjectOfType<Common::UI::UIScoringMenu>();
    ASSERT_NE(menu, nullptr);
    Engine::PointerEventData click(nullptr);
    ASSERT_TRUE(Engine::ExecuteEvents::PointerClick(&menu->GetTransform().Find(std::string("Canvas/Buttons/") + c.button)->GetGameObject(), click));
    const std::string next = GameContent::ApplicationScene::LevelSceneName(c.nextGame);
    // Taken after the click but before the world runs on. With Retry the level has begun once
    // already, and with Home the hub began at boot, so the wait has to ask for one line more.
    const std::size_t begun = Engine::Log::Count("Level begun: " + next);
    ASSERT_TRUE(RunUntilCount("Level begun: " + next, begun + 1));
    // "LoadGame" is the last scene to go, after "EndGame", so its unload completes the trace.
    ASSERT_TRUE(world.RunUntil([&] { return !road.empty() && road.back() == "-LoadGame"; }, 200));
    EXPECT_EQ(road, (Trace{"+LoadGame", "+" + next, "-EndGame", "-LoadGame"}));
    EXPECT_EQ(app->ActiveLevel()->GameIndex(), c.nextGame);
    EXPECT_EQ(app->ActiveLevel()->LevelIndex, 0);
    for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
}

// Next leads from 5 to 6, and from 6, the last game, round to 1 and not to 0, which is the hub.
INSTANTIATE_TEST_SUITE_P(Road, RoadScoringChoices,
                         ::testing::Values(Choice{"Retry", 3, "Replay", 3},
                                           Choice{"NextGame", 5, "Next", 6},
                                           Choice{"NextGameAfterTheLast", 6, "Next", 1},
                                           Choice{"Home", 2, "Home", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainRoadPersistence, ASecondRunOnTheSamePreferenceFileSeesTheFirstRunsScore) {
    const auto file = EngineTest::UniqueTempPath("road-prefs.txt");
    // A file left by an earlier run would put old scores into the first run's table.
    std::filesystem::remove(file);
    int first = 0;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // Uses the fixture as a plain object so that two can live one after the other in one test.
        // TestBody is pure virtual in the test base class and must be defined, and the using lines
        // open the protected members to the test.
        struct Run : MainRoad {
            void TestBody() override {}
            using MainRoad::app;
            using MainRoad::BootToHub;
            using MainRoad::PlayToScoring;
            using MainRoad::RunUntilLogged;
            using MainRoad::Table;
            using MainRoad::world;
        } r;
        // Set before the boot, so that everything the application loads or saves goes through the
        // file.
        r.world.SetPreferences(std::make_unique<Engine::PreferenceStore>(file));
        ASSERT_TRUE(r.BootToHub());
        if (run == 0) {
            first = r.PlayToScoring(1);
            r.world.Quit();
            // The store has to reach the file before this run's object ends with the loop body, as
            // the next run opens the same file afresh.
            r.world.GetPreferences().Save();
        } else {
            // Game 1 is the level whose table is kept under Halvek. The second run plays nothing,
            // so a score found here can only have come from the file.
            EXPECT_EQ(r.Table(SaveLocation::Halvek), (std::vector<int>{first, 0, 0, 0, 0}));
        }
    }
    std::filesystem::remove(file);
}

}  // namespace
