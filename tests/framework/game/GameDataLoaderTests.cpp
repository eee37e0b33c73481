// The catalogue: validation of requests, level switches behind the loading menu, the next level,
// the level's single game manager and its quality settings, start-up shader warming.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderScale.h"
#include "engine/render/ShaderVariantCollection.h"
#include "tests/framework/app/FrameworkFixture.h"

namespace FrameworkTest {
namespace {

// Sends level requests to a running application and checks the game record, the loaded scenes, the
// logged errors and the trace of menu and level events. Boot brings the first level to rest and
// then clears trace and log, so later expectations see only what the test itself caused. Tests
// that need an unusual catalogue or start call Build directly. The next-level cases set the record
// by hand and question the loader without switching levels.
class GameDataLoaderTest : public FrameworkFixture {
protected:
    void Boot(FirstScene first = {}) {
        Build(first);
        // A failed ASSERT in this helper leaves only the helper; the failure is recorded, but the
        // calling test carries on.
        ASSERT_TRUE(RunUntilBegun(LevelSceneName(first.defaultGame, first.defaultLevel)));
        ASSERT_TRUE(RunUntilIdle());
        trace.clear();
        Engine::Log::Clear();
    }
};

// One request that must be turned down, with the error it is expected to log.
struct RefusedRequest {
    int game;
    int level;
    const char* message;  // "" when nothing is logged
};

TEST_F(GameDataLoaderTest, InvalidRequestsAreRefusedAndLoadNothing) {
    Boot();
    // With seven games the valid indices are 0 to 6, so 7 and -1 lie just outside. A bad level in
    // a valid game is refused as well, but without an error line.
    const RefusedRequest cases[] = {
        {7, 0, "Cannot load game index=7 of 7"},
        {-1, 0, "Cannot load game index=-1 of 7"},
        {0, 1, ""},
        {3, -1, ""},
    };
    for (const RefusedRequest& request : cases) {
        SCOPED_TRACE(::testing::Message() << request.game << "," << request.level);
        Engine::Log::Clear();
        app->LoadGame(request.game, request.level);
        EXPECT_FALSE(app->UIManager()->LoadingStatus()->IsLoadingOrShowing());
        // The record must still name the booted level; a refused request may not write its indices
        // first and check them later.
        EXPECT_EQ(Record().GameIndex(), 0);
        EXPECT_EQ(Record().LevelIndex, 0);
        if (*request.message) EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error), (std::vector<std::string>{request.message}));
        else EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty());
    }
    // Gives a load that was started by mistake time to replace the level before the scene is
    // checked.
    world.RunFrames(30);
    EXPECT_NE(Loaded("Level0"), nullptr);
}

TEST_F(GameDataLoaderTest, EmptyCatalogueRefusesEveryRequest) {
    // Boot is not usable here, since it asserts that a first level begins. The request made at
    // start-up is the one refused, hence exactly one error.
    Build({.games = 0});
    world.RunFrames(30);
    EXPECT_EQ(Engine::Log::Count("Cannot load game index=0 of 0"), 1u);
}

TEST_F(GameDataLoaderTest, ALevelIsReplacedBehindItsLoadingMenu) {
    Boot();
    app->LoadGame(3, 0);
    // The record already names the new game when LoadGame returns, long before its scene is in.
    EXPECT_EQ(Record().GameIndex(), 3);
    ASSERT_TRUE(RunUntilBegun("Level3"));
    ASSERT_TRUE(RunUntilIdle());
    // The old level went once the menu was in; the new one was set up, counted down and begun.
    EXPECT_EQ(trace, (Trace{"LoadGame.in", "Level3.InitializeLevelElements", "LoadGame.closing", "Level3.CountDownStarted",
                            "LoadGame.closed", "Level3.BeginGame"}));
    EXPECT_EQ(Loaded("Level0"), nullptr);
    EXPECT_EQ(Loaded("LoadGame"), nullptr);
    EXPECT_EQ(Manager()->label, "Level3");
    EXPECT_EQ(Loader().CurrentGameData(), &Loader().gameDatas[3]);
    EXPECT_EQ(Loader().gameDatas[3].CurrentLevelIndex(), 0);
    // The game that was left must drop its active level, or it would still refer to data of a
    // level no longer loaded.
    EXPECT_EQ(Loader().gameDatas[0].ActiveLevelData(), nullptr);
    EXPECT_EQ(world.GetSceneManager().GetActiveScene(), Loaded("Level3"));
}

TEST_F(GameDataLoaderTest, ARequestRefusedWhileTheLoadingSceneLoadsChangesNoRecord) {
    Boot();
    app->LoadGame(2, 0);
    // No frame runs between the two requests, so the loading menu cannot be showing yet when the
    // second one arrives.
    app->LoadGame(5, 0);
    EXPECT_EQ(Engine::Log::Count("Cannot load game for the loading menu was not showing."), 1u);
    // The refused request must not redirect the pending switch.
    EXPECT_EQ(Record().GameIndex(), 2);
    ASSERT_TRUE(RunUntilBegun("Level2"));
    EXPECT_EQ(CountOf("Level5.InitializeLevelElements"), 0u);
}

TEST_F(GameDataLoaderTest, ASecondSwitchBehindTheSameMenuIsRefusedUntilTheFirstHasLoaded) {
    Boot();
    app->LoadGame(2, 0);
    // Waiting for the menu to be in moves the second request past the earlier refusal, so it meets
    // the check for a level already loading.
    ASSERT_TRUE(world.RunUntil([&] { return CountOf("LoadGame.in") == 1; }, 300));
    // The menu shows and the switch to game 2 runs: another request would start a second load.
    app->LoadGame(4, 0);
    EXPECT_EQ(Engine::Log::Count("Cannot load game index=4 level 0 while another level is being loaded."), 1u);
    EXPECT_EQ(Record().GameIndex(), 2);
    ASSERT_TRUE(RunUntilBegun("Level2"));
    EXPECT_EQ(CountOf("Level4.InitializeLevelElements"), 0u);
}

TEST_F(GameDataLoaderTest, RetryReloadsTheSameGameAndLevel) {
    Boot();
    app->LoadGame(5, 0);
    ASSERT_TRUE(RunUntilBegun("Level5"));
    ASSERT_TRUE(RunUntilIdle());
    // Without this the first load's entries would still be in the trace, and the count of 1 below
    // would not isolate the retry.
    trace.clear();
    app->RetryLevel();
    ASSERT_TRUE(RunUntilBegun("Level5"));
    EXPECT_EQ(Record().GameIndex(), 5);
    EXPECT_EQ(CountOf("Level5.InitializeLevelElements"), 1u);
}

// A catalogue size, a current position in it, and the answer expected from GetNextGame.
struct NextCase {
    int games;
    int levels;
    int game;
    int level;
    bool found;
    int nextGame;
    int nextLevel;
    const char* message;
};

class NextLevelTest : public FrameworkFixture, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextLevelTest, NextLevelWalksLevelsThenGamesAndWrapsPastTheHub) {
    const NextCase& c = GetParam();
    Build({.games = c.games, .levelsPerGame = c.levels});
    // The position is written straight into the record, which allows values that LoadGame would
    // refuse, such as game 7 of 7.
    Record().SetGameIndex(c.game);
    Record().LevelIndex = c.level;
    Engine::Log::Clear();
    // No case expects 99, so the checks below also prove that both outputs are written when the
    // search fails.
    int g = 99, l = 99;
    EXPECT_EQ(Loader().GetNextGame(g, l), c.found);
    EXPECT_EQ(g, c.nextGame);
    EXPECT_EQ(l, c.nextLevel);
    if (*c.message) EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error), (std::vector<std::string>{c.message}));
    else EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty());
}

// With 3 games of 2 levels, game 1 level 0 leads to level 1, and level 1 leads to game 2 level 0.
// Past the last of 7 games the walk returns to game 1, not to the hub at 0. A lone hub finds
// nothing but leaves 1, 0 in the outputs; an invalid position leaves -1, -1.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, NextLevelTest,
    ::testing::Values(NextCase{7, 1, 3, 0, true, 4, 0, ""}, NextCase{7, 1, 6, 0, true, 1, 0, ""},
                      NextCase{7, 1, 0, 0, true, 1, 0, ""}, NextCase{3, 2, 1, 0, true, 1, 1, ""},
                      NextCase{3, 2, 1, 1, true, 2, 0, ""},
                      NextCase{1, 1, 0, 0, false, 1, 0, "There is no available games to play."},
                      NextCase{7, 1, 7, 0, false, -1, -1, "GameDataIndex 7, LevelDataIndex 0 failed to find next level."},
                      NextCase{7, 1, 2, -1, false, -1, -1,
                               "GameDataIndex 2, LevelDataIndex -1 failed to find next level."}));

TEST_F(GameDataLoaderTest, TheFirstOfSeveralGameManagersIsUsedAndTheRestReported) {
    Boot();
    // Replaces the scene built for Level4 with one holding three managers, each labelled after its
    // object. That is why the test waits for "Rig" to begin and not for "Level4".
    world.GetRegistry().Register("Level4", [this](Engine::Scene& scene) {
        Engine::GameObject& rig = scene.CreateGameObject("Rig");
        Engine::GameObject& hidden = rig.CreateChild("Hidden");
        // An inactive object's manager counts too: the two reports expected below are for Hidden
        // and Other.
        hidden.SetActive(false);
        for (Engine::GameObject* object : {&rig, &hidden, &scene.CreateGameObject("Other")}) {
            auto& manager = object->AddComponent<BareGameManager>();
            manager.trace = &trace;
            manager.label = object->Name();
        }
    });
    app->LoadGame(4, 0);
    ASSERT_TRUE(RunUntilBegun("Rig"));
    EXPECT_EQ(Engine::Log::Count("To many GameManagers in this scene."), 2u);
    EXPECT_EQ(Manager()->label, "Rig");
    EXPECT_EQ(CountOf("Hidden.InitializeLevelElements") + CountOf("Other.InitializeLevelElements"), 0u);
}

TEST_F(GameDataLoaderTest, QualitySettingsOfTheLevelAreAppliedOnlyWithAGameManager) {
    // The values are set on the catalogue before the first level boots; game 2 gets a full set,
    // game 3 only a shadow distance that must not take effect.
    Boot({.configure = [](App::ApplicationManager& application) {
        App::Game::LevelData& level = application.GameDataLoader()->gameDatas[2].levelDatas[0];
        level.shadowDistance = 40.0f;
        level.pixelLightCount = 2;
        level.softParticles = false;
        level.shadowQuality = 1;
        level.lodBias = 0.5f;
        level.renderScale = 1.25f;
        level.renderViewportScale = 0.75f;
        level.shadowCascades = App::Game::ShadowCascades::NoCascades;
        level.antiAliasing = App::Game::AntiAliasing::X4;
        App::Game::LevelData& empty = application.GameDataLoader()->gameDatas[3].levelDatas[0];
        empty.shadowDistance = 10.0f;
    }});
    // A level without a game manager, so its shadow distance of 10 has nothing to apply it.
    world.GetRegistry().Register("Level3", [](Engine::Scene& scene) { scene.CreateGameObject("Nothing"); });
    app->LoadGame(2, 0);
    ASSERT_TRUE(RunUntilBegun("Level2"));
    Engine::QualitySettings& quality = Engine::QualitySettings::Current();
    EXPECT_EQ(quality.shadowDistance, 40.0f);
    EXPECT_EQ(quality.pixelLightCount, 2);
    EXPECT_FALSE(quality.softParticles);
    EXPECT_EQ(quality.shadows, Engine::ShadowQuality::HardOnly);
    EXPECT_EQ(quality.lodBias, 0.5f);
    EXPECT_EQ(quality.shadowCascades, 0);
    EXPECT_EQ(quality.antiAliasing, 4);
    EXPECT_EQ(Engine::RenderScale::Current().EyeTextureResolutionScale(), 1.25f);
    EXPECT_EQ(Engine::RenderScale::Current().RenderViewportScale(), 0.75f);
    ASSERT_TRUE(RunUntilIdle());
    app->LoadGame(3, 0);
    // With no manager in the level there is no begin entry to wait for, so the loaded scene itself
    // is the signal.
    ASSERT_TRUE(world.RunUntil([&] { return Loaded("Level3") != nullptr; }, 300));
    ASSERT_TRUE(RunUntilIdle());
    // The reference reads the current settings, which must still hold the 40 from game 2.
    EXPECT_EQ(quality.shadowDistance, 40.0f);
    EXPECT_EQ(Record().CurrentGameManager(), nullptr);
}

TEST_F(GameDataLoaderTest, PreWarmingAllLevelsAtStartUpOnlyLogs) {
    Build({.configure = [](App::ApplicationManager& application) { application.GameDataLoader()->preWarmAllLevels = true; }});
    EXPECT_EQ(Engine::Log::Count("PRE-WARMING SHADER VARIANTS"), 1u);
    // Reports each unexpected error with its text, which a bare count would hide.
    for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
    ASSERT_TRUE(RunUntilBegun("Level0"));
}

}  // namespace
}  // namespace FrameworkTest
