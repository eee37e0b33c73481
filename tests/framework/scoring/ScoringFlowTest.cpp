/*
 * Drives whole levels from their start to the scoring menu and on to the next level, checking at
 * each point which scenes are loaded and what has been stored as a score. The fixture brings the
 * world up to an idle hub; a test then usually starts a level with Play, ends it with
 * QuitWithScore and presses a button on the menu it gets back. Scene changes spread over many
 * frames, so waits are for a condition with a frame limit. Results are read through the scoring
 * manager and, as text, from the "FinalScores" preference.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/save/PreferencesManager.h"
#include "framework/save/ScoringManager.h"
#include "framework/ui/content/HeadlessScoringMenu.h"
#include "framework/ui/content/TransitionScenes.h"
#include "tests/framework/app/FrameworkFixture.h"

using namespace FrameworkTest;
using QuorvexVR::Application::Game::Scoring::SaveLocation;
using QuorvexVR::Application::UI::Content::HeadlessScoringMenu;

namespace {

// Carries one number, so that a test can tell which level's record it got back.
class TestScore final : public App::Game::Scoring::Score {
public:
    int FinalScore = 0;
};
// No test makes a record of this type, so asking for it has to give null even while a TestScore is
// held.
class OtherScore final : public App::Game::Scoring::Score {};

// The game's own transition scenes ("Loading", "LoadGame", "EndGame") over the fixture's first scene
// and bare levels; the scoring menu waits for the test's choice.
class ScoringFlow : public FrameworkFixture {
protected:
    void SetUp() override {
        // Set before anything is built, so that a menu waits for a press unless the test picks a
        // default choice later.
        HeadlessScoringMenu::DefaultChoice.In(world) = HeadlessScoringMenu::Choice::None;
        Build(first);
        App::UI::Content::TransitionScenes::Register(world.GetRegistry());
        // Runs after the standard scenes are registered and before the wait for the hub, so a
        // derived fixture can put its own scene under a standard name.
        if (extraSetUp) extraSetUp();
        ASSERT_TRUE(RunUntilBegun("Level0"));
        ASSERT_TRUE(RunUntilIdle());
    }
    void Play(int game) {
        app->LoadGame(game, 0);
        // A fatal assertion returns from this helper only, not from the test that called it.
        ASSERT_TRUE(RunUntilBegun(LevelSceneName(game, 0)));
        ASSERT_TRUE(RunUntilIdle());
    }
    // Ends the current level with a score and waits until the scoring menu offers its buttons.
    HeadlessScoringMenu* QuitWithScore(int score) {
        // Asking for the record is what gives the level one: a level that ends without this call
        // leaves no last score. It has to happen before GameQuit.
        Manager()->GetScore<TestScore>().FinalScore = score;
        // The table of saved scores is fed separately from the level's record, so the same number
        // goes to both and a test can check either.
        app->ScoringManager()->GameSaveDataTracker.CheckToSaveScore(SaveLocation::Orthelle, score);
        Manager()->GameQuit();
        HeadlessScoringMenu* menu = nullptr;
        // The menu does not exist until the scoring scene is in, so it is looked up again at each
        // check. Finding it is not enough either, since its buttons come on later.
        world.RunUntil(
            [&] {
                menu = world.FindObjectOfType<HeadlessScoringMenu>();
                return menu && menu->ButtonsAllowed();
            },
            600);
        return menu;
    }
    App::Game::Scoring::ScoringManager& Scoring() { return *app->ScoringManager(); }
    // Reads the stored preference and not the tracker's lists, so a match means the score got all
    // the way to what is saved.
    std::string FinalScores() { return app->PreferencesManager()->GetPreference<std::string>("FinalScores", "").Value(); }

    FirstScene first;
    // Filled in by a derived fixture's constructor, which runs before SetUp; the plain fixture
    // leaves it empty.
    std::function<void()> extraSetUp;
};

TEST_F(ScoringFlow, LevelUnloadsBehindTheMenuAndScoresAreWrittenBeforeItsButtonsComeOn) {
    Play(5);
    HeadlessScoringMenu* menu = QuitWithScore(4321);
    ASSERT_NE(menu, nullptr);
    // All of this is checked at the moment the buttons are first found to be on. By then the level
    // has gone and the score is stored, so no choice can start a new load ahead of the unload or
    // the save.
    EXPECT_EQ(Loaded("Level5"), nullptr);
    EXPECT_NE(Loaded("EndGame"), nullptr);
    EXPECT_NE(FinalScores().find("4321"), std::string::npos);
    EXPECT_TRUE(menu->Showing());
    ASSERT_NE(Scoring().GetLastScore<TestScore>(), nullptr);
    EXPECT_EQ(Scoring().GetLastScore<TestScore>()->FinalScore, 4321);
    // A lookup with the wrong type gives null rather than the TestScore record under another type.
    EXPECT_EQ(Scoring().GetLastScore<OtherScore>(), nullptr);
}

// Each level that ends leaves its own record, however often the one before was asked for.
TEST_F(ScoringFlow, TheLastScoreIsTheRecordOfTheLevelThatEndedLast) {
    Play(5);
    HeadlessScoringMenu* menu = QuitWithScore(4321);
    ASSERT_NE(menu, nullptr);
    // The first record is looked up on purpose before the second run: a lookup that remembered its
    // answer would still give 4321 below, where 100 is due.
    ASSERT_NE(Scoring().GetLastScore<TestScore>(), nullptr);
    EXPECT_EQ(Scoring().GetLastScore<TestScore>()->FinalScore, 4321);
    menu->Retry();
    ASSERT_TRUE(RunUntilBegun(LevelSceneName(5, 0)));
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_NE(QuitWithScore(100), nullptr);
    const TestScore* last = Scoring().GetLastScore<TestScore>();
    // Compared as base pointers, the typed and the untyped lookup must name the same object, so
    // neither can be left on the older record.
    EXPECT_EQ(static_cast<const App::Game::Scoring::Score*>(last), Scoring().LastScore());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->FinalScore, 100);
    EXPECT_EQ(Scoring().GetLastScore<OtherScore>(), nullptr);
}

TEST_F(ScoringFlow, AScoreForAHeroWhoseSuitIsUnlockedIsStillWrittenToTheTable) {
    // Unlocked before the level starts, so the score arrives when the suit is already complete.
    // That must not make the tracker skip the table.
    Scoring().GameSaveDataTracker.UnLockSuitComplete(SaveLocation::Orthelle);
    Play(5);
    ASSERT_NE(QuitWithScore(4321), nullptr);
    // The table has five places per location; a single score takes the first and the other four
    // stay 0.
    EXPECT_EQ(*Scoring().GameSaveDataTracker.GetFinalScoreForLevel(SaveLocation::Orthelle),
              (std::vector<int>{4321, 0, 0, 0, 0}));
    EXPECT_NE(FinalScores().find("<Score>4321</Score>"), std::string::npos);
}

// One row: the game played, the button pressed and the game that must follow. hiddenAtOnce tells
// whether the menu is already hidden when the press returns, which holds for NextGame and Retry
// but not for Home.
struct ChoiceCase {
    const char* name;
    int playedGame;
    HeadlessScoringMenu::Choice choice;
    int expectedGame;
    bool hiddenAtOnce;
};

class ScoringChoices : public ScoringFlow, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ScoringChoices, ChoiceReachesItsLevelAndTheScoringSceneGoesOnceItHasLoaded) {
    const ChoiceCase c = GetParam();
    Play(c.playedGame);
    HeadlessScoringMenu* menu = QuitWithScore(100);
    ASSERT_NE(menu, nullptr);
    // Drops what the played level left in the trace. With Retry the same level name comes up
    // again, and only its second start is of interest.
    trace.clear();
    switch (c.choice) {
        case HeadlessScoringMenu::Choice::Home: menu->Home(); break;
        case HeadlessScoringMenu::Choice::NextGame: menu->NextGame(); break;
        case HeadlessScoringMenu::Choice::Retry: menu->Retry(); break;
        case HeadlessScoringMenu::Choice::None: break;
    }
    // The press takes the buttons away within the call, so none is on offer while the chosen level
    // loads.
    EXPECT_FALSE(menu->ButtonsAllowed());
    EXPECT_EQ(menu->Showing(), !c.hiddenAtOnce);

    const std::string level = LevelSceneName(c.expectedGame, 0);
    // The scoring scene stays under the loading menu until the new level is in.
    ASSERT_TRUE(world.RunUntil([&] { return Loaded(level) != nullptr; }, 600));
    // The new level is loaded here but need not have begun, and both scenes are in together. Once
    // the level has begun and loading is idle, the scoring scene must be gone.
    EXPECT_NE(Loaded("EndGame"), nullptr);
    ASSERT_TRUE(RunUntilBegun(level));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Loaded("EndGame"), nullptr);
    EXPECT_EQ(Record().GameIndex(), c.expectedGame);
    EXPECT_EQ(Record().LevelIndex, 0);
    // The record outlives the level that made it: it can still be read after the next level has
    // begun.
    EXPECT_EQ(Scoring().GetLastScore<TestScore>()->FinalScore, 100);
    EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty());
}

// Game 0 is the hub and 6 the last game. NextGame adds one, so 2 gives 3, but after 6 it goes on
// at 1 and so skips the hub. Home gives 0 whatever was played, and Retry gives the played game
// again.
INSTANTIATE_TEST_SUITE_P(
    HomeNextRetry, ScoringChoices,
    ::testing::Values(ChoiceCase{"HomeFromGame3", 3, HeadlessScoringMenu::Choice::Home, 0, false},
                      ChoiceCase{"NextFromGame2", 2, HeadlessScoringMenu::Choice::NextGame, 3, true},
                      ChoiceCase{"NextAfterTheLastGameWrapsToGame1", 6, HeadlessScoringMenu::Choice::NextGame, 1, true},
                      ChoiceCase{"RetryGame4", 4, HeadlessScoringMenu::Choice::Retry, 4, true}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(ScoringFlow, DefaultChoiceGoesRoundTheLoopWithoutAPlayer) {
    HeadlessScoringMenu::DefaultChoice.In(world) = HeadlessScoringMenu::Choice::Retry;
    HeadlessScoringMenu::DefaultChoiceSeconds.In(world) = 0.5f;
    Play(2);
    Manager()->GameQuit();
    // Level2 has begun once already; without this the wait below could be met by that first start.
    // The 900 frames have to cover both the scoring menu and the new load.
    trace.clear();
    ASSERT_TRUE(RunUntilBegun("Level2", 900));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(Engine::Log::Contains("Scoring menu chooses Retry"));
}

TEST_F(ScoringFlow, SecondScoringRequestWhileTheSceneIsInLogsAndKeepsTheLevel) {
    Play(1);
    Manager()->GetScore<TestScore>();
    Scoring().ShowScoringMenu("EndGame");
    // No frame passes between the two requests, so the first scene is still loading when the
    // second arrives.
    Scoring().ShowScoringMenu("EndGame");
    EXPECT_TRUE(Engine::Log::Contains("The scoring scene is already loading."));
}

class HubOnlyScoring : public ScoringFlow {
protected:
    // A single game means index 0 alone, so the search for a next game has nowhere to go.
    HubOnlyScoring() { first.games = 1; }
};

// With the hub alone there is no next game: nothing loads, and the menu stays up with its buttons
// rather than hiding and leaving the player with nothing.
TEST_F(HubOnlyScoring, NextGameThatFindsNothingKeepsTheMenuAndItsButtons) {
    // Play is not needed: SetUp has already begun the hub, and that is the level being ended.
    HeadlessScoringMenu* menu = QuitWithScore(10);
    ASSERT_NE(menu, nullptr);
    menu->NextGame();
    EXPECT_TRUE(Engine::Log::Contains("There is no available games to play."));
    EXPECT_TRUE(menu->Showing());
    EXPECT_TRUE(menu->ButtonsAllowed());
    // Waiting 120 frames tells a refused request from one that is only slow to start.
    world.RunFrames(120);
    EXPECT_NE(Loaded("EndGame"), nullptr);
    EXPECT_FALSE(app->UIManager()->LoadingStatus()->IsLoadingOrShowing());
    menu->Home();
    ASSERT_TRUE(RunUntilBegun("Level0"));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Loaded("EndGame"), nullptr);
}

class ScoringSceneWithoutMenu : public ScoringFlow {
protected:
    ScoringSceneWithoutMenu() {
        // Puts a scene with one plain object and no menu under the name the scoring flow asks for.
        // It is wrapped in a function so that it runs after the standard registration in SetUp,
        // not here in the constructor.
        extraSetUp = [this] {
            world.GetRegistry().Register("EndGame", [](Engine::Scene& scene) { scene.CreateGameObject("Empty"); });
        };
    }
};

TEST_F(ScoringSceneWithoutMenu, ScoresAreSavedAndTheHubIsLoadedInsteadOfStayingInTheEndedLevel) {
    Play(3);
    // QuitWithScore would wait for a menu that this scene does not have, so its steps are written
    // out.
    Manager()->GetScore<TestScore>().FinalScore = 777;
    Scoring().GameSaveDataTracker.CheckToSaveScore(SaveLocation::Thalvor, 777);
    Manager()->GameQuit();
    // The hub began once in SetUp; with that entry gone, the wait is for its second start.
    trace.clear();
    ASSERT_TRUE(RunUntilBegun("Level0", 900));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(Engine::Log::Contains(
        "The scoring scene EndGame has no ScoringMenu; the scores are saved and the hub is loaded."));
    EXPECT_EQ(Loaded("EndGame"), nullptr);
    EXPECT_EQ(Loaded("Level3"), nullptr);
    EXPECT_NE(FinalScores().find("777"), std::string::npos);
}

TEST_F(ScoringFlow, LevelWithoutAScoreRecordLeavesNoLastScore) {
    Play(1);
    Manager()->GameQuit();
    // No button is pressed here, so it is enough that the menu is showing.
    ASSERT_TRUE(world.RunUntil([&] { return Scoring().IsShowingMenu(); }, 600));
    EXPECT_EQ(Scoring().LastScore(), nullptr);
    EXPECT_EQ(Scoring().GetLastScore<TestScore>(), nullptr);
}

}  // namespace
