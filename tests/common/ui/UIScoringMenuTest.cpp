// The end-of-level menu through the "EndGame" scene: the result view and buttons after a win, a loss
// and a level that left no score record; every protocol report made by an animation, in order; the
// cube handed to the UI manager once the menu may close; and the leave routines, which wait for their
// sounds and never for a sound that will not play.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "framework/ui/UIManager.h"
#include "tests/common/support/EndGameWorld.h"

namespace {

using CommonTest::Score;
using CommonTest::VelmoraGame;
using CommonTest::VelmoraScore;

using Common::Content::EndGameScene;

class UIScoringMenuTest : public CommonTest::EndGameWorld {
protected:
    std::ptrdiff_t LineIndex(const std::string& line) {
        const auto lines = Engine::Log::Lines();
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    }
};

struct ResultCase {
    friend void PrintTo(const ResultCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    std::optional<VelmoraScore> score;
    bool win;
};

class UIScoringMenuResults : public UIScoringMenuTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(UIScoringMenuResults, TheHerosViewAndTheButtonsFollowTheResult) {
    const ResultCase& c = GetParam();
    int winEvents = 0, loseEvents = 0;
    ASSERT_TRUE(ReachLevel(static_cast<int>(VelmoraGame::Kestamir)));
    EndLevel(c.score);
    ASSERT_TRUE(world.RunUntil([&] { return Menu() != nullptr; }, 200));
    Menu()->playerWinEvent.AddListener([&] { ++winEvents; });
    Menu()->playerLoseEvent.AddListener([&] { ++loseEvents; });
    ASSERT_TRUE(world.RunUntil([&] { return Engine::Log::Contains(MayClose); }, 2000));

    auto* menu = Menu();
    EXPECT_EQ(menu->Win(), c.win);
    EXPECT_EQ(winEvents, c.win ? 1 : 0);
    EXPECT_EQ(loseEvents, c.win ? 0 : 1);
    EXPECT_EQ(MenuObject("Canvas/Views/Kestamir Result/Win")->ActiveInHierarchy(), c.win);
    EXPECT_EQ(MenuObject("Canvas/Views/Kestamir Result/Fail")->ActiveInHierarchy(), !c.win);
    for (const char* other : {"Halvek", "Corvane", "Thalvor", "Zephran", "Orthelle"})
        EXPECT_FALSE(MenuObject(std::string("Canvas/Views/") + other + " Result")->ActiveInHierarchy()) << other;
    EXPECT_TRUE(menu->ButtonsAllowed());
    EXPECT_TRUE(menu->replayButton->IsInteractable());
    EXPECT_TRUE(menu->homeButton->IsInteractable());
    EXPECT_EQ(menu->nextButton->IsInteractable(), c.win);
    // A click on Next after a loss changes nothing.
    if (!c.win) {
        Click(menu->nextButton.Get());
        world.RunFrames(5);
        EXPECT_TRUE(menu->ButtonsAllowed());
        EXPECT_FALSE(menu->Leaving());
    }
    for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(EndGame, UIScoringMenuResults,
                         ::testing::Values(ResultCase{"Win", CommonTest::Score(true, 5000, 200, 700, 300), true},
                                           ResultCase{"Loss", CommonTest::Score(false, 3000, 500, 0, 0), false},
                                           ResultCase{"NoScoreRecord", std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIScoringMenuTest, EveryReportComesFromTheAnimationsInOrderAndTheCubeIsHandedOver) {
    ASSERT_TRUE(PlayToEndGame(VelmoraGame::Orthelle, Score(true, 4000, 0, 500, 0)));
    const char* order[] = {
        "Level quit: Orthelle",
        "Menu \"EndGame Menu\" transitioning in",
        "start pxkf scoring",
        "Play Unlock",
        "Menu \"EndGame Menu\" is in",
        MayClose,
    };
    std::ptrdiff_t previous = -1;
    for (const char* line : order) {
        const std::ptrdiff_t at = LineIndex(line);
        EXPECT_LT(at, static_cast<std::ptrdiff_t>(Engine::Log::Lines().size())) << line;
        EXPECT_GT(at, previous) << line;
        previous = at;
    }
    // The level went behind the menu before it was allowed to close.
    EXPECT_EQ(world.GetSceneManager().GetSceneByName("Orthelle"), nullptr);
    // The menu came in only once the cube had closed and the score panel had played through.
    auto* menu = Menu();
    EXPECT_EQ(menu->Point(), 1);
    EXPECT_TRUE(menu->TransitionOn());
    EXPECT_TRUE(menu->TransitionScoreOn());
    EXPECT_EQ(Sound("Sounds/Score Tally")->PlayCount(), 1);

    // Held by the UI manager in the first scene, still closed around the view.
    Engine::GameObject* kept = app->UIManager()->TransitionObject();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Name(), "Transition Cube");
    EXPECT_EQ(&kept->GetScene(), &app->GetGameObject().GetScene());
    EXPECT_EQ(kept->GetComponent<Common::TransitionEffect::TransitionCube>(), menu->transitionCube.Get());
    EXPECT_TRUE(menu->transitionCube->On());
    for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
}

struct LeaveCase {
    friend void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    const char* button;
    const char* voice;       // the sound after the click, none for Next
    float voiceSeconds;
    bool togglesAmbience;
    const char* request;     // the log line of the level it asks for
};

class UIScoringMenuLeaves : public UIScoringMenuTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(UIScoringMenuLeaves, EachButtonWaitsForItsClickAndVoiceThenAsksForItsLevel) {
    const LeaveCase& c = GetParam();
    ASSERT_TRUE(PlayToEndGame(VelmoraGame::Thalvor, Score(true, 3000, 0, 100, 0)));
    auto* menu = Menu();
    Engine::Button* button = menu->GetTransform().Find(std::string("Canvas/Buttons/") + c.button)->GetGameObject().GetComponent<Engine::Button>();
    ASSERT_TRUE(Click(button));
    EXPECT_FALSE(menu->ButtonsAllowed());
    EXPECT_FALSE(menu->replayButton->IsInteractable());
    EXPECT_EQ(menu->GetTransform().Find("Sounds/Ambience")->GetGameObject().GetComponent<AnimatorBoolSwitch>()->value,
              c.togglesAmbience);
    EXPECT_EQ(Sound("Sounds/Button Click")->PlayCount(), 1);

    const std::size_t asked = Engine::Log::Count(c.request);
    const int clickFrames = static_cast<int>(EndGameScene::ButtonClickSeconds * 60.0f);
    const int voiceFrames = static_cast<int>(c.voiceSeconds * 60.0f);
    world.RunFrames(clickFrames + voiceFrames - 2);
    EXPECT_EQ(Engine::Log::Count(c.request), asked) << "asked before the sounds had played through";
    if (c.voice) {
        EXPECT_EQ(Sound(std::string("Sounds/") + c.voice)->PlayCount(), 1);
    }
    world.RunFrames(4);
    EXPECT_EQ(Engine::Log::Count(c.request), asked + 1);
    EXPECT_FALSE(menu->Leaving());
    for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(
    EndGame, UIScoringMenuLeaves,
    ::testing::Values(LeaveCase{"Home", "Home", "Return Home", EndGameScene::ReturnHomeSeconds, true, "Loading game 0 level 0 behind \"LoadGame\"."},
                      LeaveCase{"Retry", "Replay", "Restarting", EndGameScene::RestartingSeconds, true, "Loading game 3 level 0 behind \"LoadGame\"."},
                      LeaveCase{"Next", "Next", nullptr, 0.0f, false, "Loading game 4 level 0 behind \"LoadGame\"."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIScoringMenuTest, ALeaveGoesOnWhenItsSoundHasNoClipOrNeverStartsPlaying) {
    ASSERT_TRUE(PlayToEndGame(VelmoraGame::Halvek, Score(true, 3000, 0, 0, 0)));
    auto* menu = Menu();
    // The click has no clip at all; the home line has one of no length, so it is not playing one
    // frame after it was started.
    Sound("Sounds/Button Click")->clip.reset();
    Sound("Sounds/Return Home")->clip = std::make_shared<Engine::AudioClip>(Engine::AudioClip{"Silent", 0.0f});
    ASSERT_TRUE(Click(menu->homeButton.Get()));
    world.RunFrames(2);
    EXPECT_TRUE(Engine::Log::Contains("Loading game 0 level 0 behind \"LoadGame\"."));
    EXPECT_FALSE(menu->Leaving());
}

TEST_F(UIScoringMenuTest, ANewLeaveReplacesTheRunningOne) {
    ASSERT_TRUE(PlayToEndGame(VelmoraGame::Halvek, Score(true, 3000, 0, 0, 0)));
    auto* menu = Menu();
    menu->Home();
    world.RunFrames(3);
    menu->Retry();  // as a press would, were the buttons on
    world.RunFrames(static_cast<int>((EndGameScene::ButtonClickSeconds + EndGameScene::RestartingSeconds) * 60.0f) + 4);
    EXPECT_FALSE(Engine::Log::Contains("Loading game 0 level 0 behind \"LoadGame\"."));
    EXPECT_TRUE(Engine::Log::Contains("Loading game 1 level 0 behind \"LoadGame\"."));
    EXPECT_EQ(Sound("Sounds/Return Home")->PlayCount(), 0);
}

}  // namespace

namespace {

struct CubeCase {
    friend void PrintTo(const CubeCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    const char* button;
    int nextGame;
    bool briefingPage;  // the next level's briefing has a page, so it waits for the player
};

class UIScoringMenuKeptCube : public UIScoringMenuTest, public ::testing::WithParamInterface<CubeCase> {};

TEST_P(UIScoringMenuKeptCube, TheNextBriefingCarriesOnBehindTheSameCubeAndClearsItWhenItCloses) {
    const CubeCase& c = GetParam();
    ASSERT_TRUE(PlayToEndGame(VelmoraGame::Halvek, Score(true, 3000, 0, 0, 0)));
    Engine::Handle<Common::TransitionEffect::TransitionCube> cube(Menu()->transitionCube.Get());
    ASSERT_NE(cube.Get(), nullptr);
    const std::string next = Common::Content::ApplicationScene::LevelSceneName(c.nextGame);
    const std::size_t begun = Engine::Log::Count("Level begun: " + next);
    ASSERT_TRUE(ChooseOnEndOfLevelMenu(c.button));

    if (c.briefingPage) {
        // The scoring scene goes once the level is in behind the briefing; the cube stays, closed,
        // and is the briefing's.
        ASSERT_TRUE(world.RunUntil([&] { return Briefing() && !world.GetSceneManager().GetSceneByName("EndGame"); }, 3000));
        ASSERT_NE(cube.Get(), nullptr);
        EXPECT_EQ(Briefing()->TransitionCube(), cube.Get());
        EXPECT_EQ(app->UIManager()->TransitionObject(), &cube->GetGameObject());
        ASSERT_TRUE(PassBriefing());
    }
    ASSERT_TRUE(world.RunUntil([&] { return Engine::Log::Count("Level begun: " + next) > begun; }, 3000));
    world.Step();
    EXPECT_EQ(cube.Get(), nullptr);
    EXPECT_EQ(app->UIManager()->TransitionObject(), nullptr);
    for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(EndGame, UIScoringMenuKeptCube,
                         ::testing::Values(CubeCase{"Retry", "Replay", 1, true}, CubeCase{"Next", "Next", 2, true},
                                           CubeCase{"Home", "Home", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
