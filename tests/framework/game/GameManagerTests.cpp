// The game manager base: pause and reticle switching, the objects switched off while paused, the
// level's hooks into the loading menu and the application, and its single quit.
#include <gtest/gtest.h>

#include "engine/core/SceneRegistry.h"
#include "framework/ui/ScoringMenu.h"
#include "tests/framework/app/FrameworkFixture.h"

namespace FrameworkTest {
namespace {

// Exercises the manager of a running level, and in one test a manager added by hand, through
// pausing, unloading, quitting and scoring. SetUp waits until the first level has begun and its
// loading menu is gone, then empties trace and log, so counts start from zero. Most checks count
// trace entries, log lines or event handlers, because the faults they guard against show up as
// something happening twice or not at all.
class GameManagerTest : public FrameworkFixture {
protected:
    void SetUp() override {
        Build();
        ASSERT_TRUE(RunUntilBegun("Level0"));
        ASSERT_TRUE(RunUntilIdle());
        trace.clear();
        Engine::Log::Clear();
    }
    // Waiting for idle matters to the quit tests: the loading menu is out of the way before the
    // scoring scene is requested.
    void PlayLevel(int game) {
        app->LoadGame(game, 0);
        ASSERT_TRUE(RunUntilBegun(LevelSceneName(game, 0)));
        ASSERT_TRUE(RunUntilIdle());
    }
};

TEST_F(GameManagerTest, PausingRaisesOnChangeAndSwitchesReticlesAndObjects) {
    BareGameManager& manager = *Manager();
    Engine::GameObject& hud = Loaded("Level0")->CreateGameObject("Hud");
    manager.objectsToDeActivateOnPause.push_back(&hud);
    std::vector<bool> raised;
    manager.GamePaused += Engine::Delegate<bool>::Make(this, "paused", [&](bool p) { raised.push_back(p); });
    // The game began with its reticles on (the loading menu started closing).
    EXPECT_TRUE(manager.GameReticlesActive());
    // The manager is not paused yet, so this changes nothing and must raise nothing.
    manager.SetIsPaused(false);
    EXPECT_TRUE(raised.empty());
    manager.SetIsPaused(true);
    EXPECT_EQ(raised, (std::vector<bool>{true}));
    EXPECT_FALSE(manager.GameReticlesActive());
    // Asking again while paused still answers true, since the reticles were set up when the game
    // began.
    EXPECT_TRUE(manager.InitializeGameReticles());
    EXPECT_FALSE(hud.ActiveSelf());
    // A second pause in a row is silent: four calls in all, but only the two real changes reach
    // the list.
    manager.SetIsPaused(true);
    manager.SetIsPaused(false);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    EXPECT_TRUE(manager.GameReticlesActive());
    EXPECT_TRUE(hud.ActiveSelf());
}

TEST_F(GameManagerTest, PausingBeforeTheReticlesExistLeavesTheObjectsAlone) {
    // This manager sits outside any level, so no loading menu has closed for it and its reticles
    // have not been set up.
    Engine::GameObject& object = world.CreateGameObject("Fresh");
    auto& manager = object.AddComponent<BareGameManager>();
    Engine::GameObject& hud = world.CreateGameObject("Hud");
    manager.objectsToDeActivateOnPause.push_back(&hud);
    std::vector<bool> raised;
    manager.GamePaused += Engine::Delegate<bool>::Make(this, "paused", [&](bool p) { raised.push_back(p); });
    manager.SetIsPaused(true);
    EXPECT_EQ(raised, (std::vector<bool>{true}));
    EXPECT_TRUE(hud.ActiveSelf());
    // Setting up is refused while paused and succeeds after the pause ends. Until then a pause
    // raises its event but leaves the object in the list active.
    EXPECT_FALSE(manager.InitializeGameReticles());
    manager.SetIsPaused(false);
    EXPECT_TRUE(manager.InitializeGameReticles());
    EXPECT_TRUE(manager.GameReticlesActive());
    EXPECT_TRUE(hud.ActiveSelf());
}

TEST_F(GameManagerTest, AfterTheGameBeginsAnApplicationPauseReachesItTwice) {
    world.SetApplicationPause(true);
    EXPECT_EQ(CountOf("Level0.OnAppPause(true)"), 2u);
}

TEST_F(GameManagerTest, ALevelUnloadedBehindItsLoadingMenuNeverBeginsAndLeavesNoHandler) {
    auto& status = *app->UIManager()->LoadingStatus();
    // The status may have other subscribers, so the test compares with these starting counts and
    // not with zero.
    const std::size_t willBegin = status.WillBeginTurningOff.Count();
    const std::size_t finished = status.FinishedTurningOff.Count();
    // Keep the level's loading menu from ever closing, then leave for the hub behind it.
    world.GetRegistry().Register("LoadGame", [this](Engine::Scene& scene) { AddMenu<StepMenu>(scene, "Held"); });
    app->LoadGame(4, 0);
    ASSERT_TRUE(world.RunUntil([&] { return CountOf("Level4.InitializeLevelElements") == 1; }, 300));
    // The level has hooked itself to the menu that will not close; this one extra handler is what
    // unloading must take away again.
    EXPECT_EQ(status.WillBeginTurningOff.Count(), willBegin + 1);
    bool unloaded = false;
    Loader().UnloadGame([&] { unloaded = true; });
    ASSERT_TRUE(world.RunUntil([&] { return unloaded; }, 300));
    EXPECT_EQ(status.WillBeginTurningOff.Count(), willBegin);
    EXPECT_EQ(status.FinishedTurningOff.Count(), finished);
    // A handler left behind would have these frames to start the countdown or the game of the
    // unloaded level.
    world.RunFrames(30);
    EXPECT_EQ(CountOf("Level4.CountDownStarted") + CountOf("Level4.BeginGame"), 0u);
}

TEST_F(GameManagerTest, GameQuitTwiceInOneFrameShowsTheScoringSceneOnce) {
    PlayLevel(3);
    // No frame passes between the calls, so the second arrives before the scoring scene can have
    // loaded.
    Manager()->GameQuit();
    Manager()->GameQuit();
    ASSERT_TRUE(world.RunUntil([&] { return CountOf("EndGame.in") == 1; }, 300));
    world.RunFrames(30);
    EXPECT_EQ(Engine::Log::Count("Level quit: Level3"), 1u);
    EXPECT_EQ(CountOf("EndGame.in"), 1u);
    // The second quit must be stopped in the manager itself; had it gone on to request the scene,
    // this line would have been logged.
    EXPECT_EQ(Engine::Log::Count("The scoring scene is already loading."), 0u);
}

TEST_F(GameManagerTest, AQuitWhileThePreviousScoringSceneIsStillInWaitsForIt) {
    PlayLevel(3);
    Manager()->GameQuit();
    // The menu is null until its scene is in, so the pointer is tested before the menu is asked
    // whether it waits.
    ASSERT_TRUE(world.RunUntil([&] { return app->ScoringManager()->CurrentScoringMenu() &&
                                            app->ScoringManager()->CurrentScoringMenu()->WaitingToStartTransitionOut(); },
                               300));
    // The retried level ends the moment it has loaded, while "EndGame" is still in.
    Loader().NewGameLevelLoaded += Engine::Delegate<App::Game::GameData&>::Make(this, "quit at once", [&](App::Game::GameData&) {
        if (auto* manager = Record().CurrentGameManager()) manager->GameQuit();
    });
    app->ScoringManager()->CurrentScoringMenu()->Retry();
    ASSERT_TRUE(world.RunUntil([&] { return CountOf("EndGame.in") == 2; }, 600));
    // The handler would otherwise quit every level loaded later in this test; it is found again by
    // the owner it was registered with.
    Loader().NewGameLevelLoaded.RemoveAllOf(this);
    // One deferred quit, yet two completed ones: the waiting quit is carried out later and not
    // dropped.
    EXPECT_EQ(Engine::Log::Count("GameQuit waits for the previous scoring scene to close."), 1u);
    EXPECT_EQ(Engine::Log::Count("Level quit: Level3"), 2u);
    EXPECT_EQ(Engine::Log::Count("The scoring scene is already loaded."), 0u);
}

TEST_F(GameManagerTest, ScoreRecordIsCreatedOnceAndRefusesAnotherType) {
    struct LevelScore : App::Game::Scoring::Score {
        int points = 0;
    };
    struct OtherScore : App::Game::Scoring::Score {};
    BareGameManager& manager = *Manager();
    EXPECT_EQ(manager.Score(), nullptr);
    // The first call creates the record and the second returns the same one, or the 12 would be
    // lost.
    manager.GetScore<LevelScore>().points = 12;
    EXPECT_EQ(manager.GetScore<LevelScore>().points, 12);
    // The stored record is a LevelScore, so asking for an unrelated type throws and does not
    // replace it.
    EXPECT_THROW(manager.GetScore<OtherScore>(), std::bad_cast);
}

}  // namespace
}  // namespace FrameworkTest
