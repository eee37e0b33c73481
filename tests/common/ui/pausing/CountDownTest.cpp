// The briefing in front of every episode level, driven as the player drives it: the pointer rests on
// Play, then on the pause menu's Start, the countdown runs, and the level begins. Every report of the
// transition protocol comes from the briefing's and the cube's animations.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/content/BriefingScene.h"
#include "common/content/GamePauseMenu.h"
#include "common/content/TransitionCubeContent.h"
#include "common/transitioneffect/TransitionCube.h"
#include "common/ui/loading/PreferenceToggle.h"
#include "common/ui/loading/ToggleZephranInstructions.h"
#include "common/ui/pausing/CountDown.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Toggle.h"
#include "framework/app/ClockController.h"
#include "framework/app/TimeManager.h"
#include "framework/game/AudioManager.h"
#include "framework/input/ReticleSystem/PointerAimSolver.h"
#include "framework/save/PreferencesManager.h"
#include "tests/common/support/GameWorld.h"

namespace {

namespace App = QuorvexVR::Application;
using Common::Content::BriefingScene;
using Common::TransitionEffect::TransitionCube;
using Common::UI::Pausing::CountDown;
using Trace = std::vector<std::string>;

// Adds two things to the shared game world: a record of the two CountDown events, and helpers that
// read the log. The tests use log lines as their timeline, waiting for a line and then checking
// state, so changing the wording of a line breaks them.
class BriefingFlow : public CommonTest::GameWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(ReachLevel(0));
        // Subscribed after the first level is reached, so reports from getting there are not
        // recorded. The log is cleared below for the same reason: old lines would satisfy the
        // searches in the tests.
        fadedOut = CountDown::TransitionFadedOut.In(world).Subscribe(
            Engine::Delegate<>::Make(this, "faded", [this] { events.emplace_back("TransitionFadedOut"); }));
        started = CountDown::StartClicked.In(world).Subscribe(Engine::Delegate<>::Make(this, "start", [this] { events.emplace_back("StartClicked"); }));
        Engine::Log::Clear();
    }

    bool Playable() {
        // Null until the briefing has been created, hence the null test below; this lets tests
        // poll Playable from the moment they call LoadGame.
        CountDown* menu = Briefing();
        return menu && menu->nextPageButton->interactable;
    }
    // The briefing's and the loading status's own lines, in order.
    static Trace BriefingLines() {
        Trace out;
        // rfind with start position 0 can match only at the front of the line, so these are prefix
        // tests. Lines of other menus are dropped.
        for (const std::string& line : Engine::Log::Lines())
            if (line.rfind("Briefing", 0) == 0 || line.rfind("Menu \"Briefing\"", 0) == 0 || line.rfind("Level begun", 0) == 0 ||
                line.rfind("Loading menu", 0) == 0)
                out.push_back(line);
        return out;
    }
    bool ClocksPaused() { return app->TimeManager()->Controller()->GamePaused(); }
    // A closed cube left with the UI manager, as the end-of-level menu leaves its own.
    bool KeepClosedCube(TransitionCube*& kept) {
        Engine::GameObject& keptObject = world.CreateGameObject("Kept Cube");
        kept = &Common::Content::TransitionCubeContent::Build(keptObject);
        kept->SetTransitionOn(true);
        // The cube has to be fully closed before it is handed over, because a briefing that finds
        // it goes on without waiting. If it does not close in time, the caller gets false and the
        // UI manager is left as it was.
        if (!world.RunUntil([&] { return kept->On(); }, 120)) return false;
        app->UIManager()->SetTransitionObject(&keptObject);
        return true;
    }
    void ExpectNoErrors() {
        // ADD_FAILURE does not end the test, so every error line is reported with its text.
        for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
    }

    // Both callbacks append here, so the order between the two events can be compared as well as
    // their number.
    Trace events;
    // Declared after events, so these are destroyed before the vector their callbacks append to.
    Engine::Subscription fadedOut, started;
};

TEST_F(BriefingFlow, PlayThenStartByDwellRunTheCountdownAndTheLevelBeginsWithEveryReportInOrder) {
    app->LoadGame(5, 0);
    ASSERT_TRUE(world.RunUntil([&] { return Playable(); }, 2000));
    CountDown& menu = *Briefing();
    // Pages are indexed from 0 while the hub is game 0 and has no page, so game 5 uses page 4.
    EXPECT_EQ(menu.CurrentLevelIndex(), 4);
    EXPECT_TRUE(menu.gameMenus[4]->ActiveSelf());
    EXPECT_FALSE(menu.goButton->GetGameObject().ActiveSelf());

    // Play takes its whole dwell.
    AimAt(menu.nextPageButton->GetGameObject());
    const int playFrames = FramesUntilLogged("Briefing: Play.");
    // The lower bound catches a press that comes before the dwell is over; the upper one leaves
    // three frames for the aim to be noticed. At 60 frames a second, a dwell of 2 s would have to
    // take 120 to 123 frames.
    EXPECT_GE(playFrames, static_cast<int>(BriefingScene::PlayDwellSeconds * 60));
    EXPECT_LE(playFrames, static_cast<int>(BriefingScene::PlayDwellSeconds * 60) + 3);

    // The page goes, the cube opens, the start button comes up with the game paused behind it.
    AimAway();
    ASSERT_GE(FramesUntilLogged("Briefing: the level is in view; the start button is up."), 0);
    EXPECT_TRUE(ClocksPaused());
    EXPECT_TRUE(CurrentGameManager()->IsPaused());
    // Opening the cube reports the first event by itself; the second has to wait for the player's
    // Start.
    EXPECT_EQ(events, (Trace{"TransitionFadedOut"}));
    world.RunFrames(30);
    EXPECT_FALSE(Engine::Log::Contains("Briefing: countdown."));  // nothing starts without the player

    // The aim was taken off Play beforehand, so this dwell counts from the beginning and the lower
    // bound below is meaningful.
    AimAt(*StartButton());
    const int startFrames = FramesUntilLogged("Briefing: countdown.");
    EXPECT_GE(startFrames, static_cast<int>(Common::Content::GamePauseMenu::StartDwellSeconds * 60));
    EXPECT_LE(startFrames, static_cast<int>(Common::Content::GamePauseMenu::StartDwellSeconds * 60) + 3);
    EXPECT_EQ(events, (Trace{"TransitionFadedOut", "StartClicked"}));
    // The clocks run again as soon as the countdown starts, not when the level begins.
    EXPECT_FALSE(ClocksPaused());
    EXPECT_TRUE(menu.countdownAudio->IsPlaying());
    EXPECT_TRUE(menu.countdownAudioAI->IsPlaying());
    EXPECT_FALSE(app->UIManager()->PauseMenu()->Show());
    AimAway();

    const int countFrames = FramesUntilLogged("Briefing: go.");
    // Counting begins after the countdown line is already logged, so the result may be one frame
    // short of the full time.
    EXPECT_GE(countFrames, static_cast<int>(BriefingScene::CountDownSeconds * 60) - 1);
    EXPECT_LE(countFrames, static_cast<int>(BriefingScene::CountDownSeconds * 60) + 2);
    ASSERT_GE(FramesUntilLogged("Level begun: Orthelle"), 0);

    // The comparison is exact, so an extra or repeated line fails too, including any "Loading
    // menu" line, which the filter lets through. The menu starts closing when the countdown
    // starts, so "closing" comes before "go", and "closed" comes before the level begins.
    EXPECT_EQ(BriefingLines(), (Trace{
                                   "Menu \"Briefing\" transitioning in",
                                   "Briefing shows page Orthelle Briefing.",
                                   "Menu \"Briefing\" is in",
                                   "Menu \"Briefing\" may close",
                                   "Briefing: Play.",
                                   "Briefing: the level is in view; the start button is up.",
                                   "Briefing: countdown.",
                                   "Menu \"Briefing\" closing",
                                   "Briefing: go.",
                                   "Menu \"Briefing\" closed",
                                   "Level begun: Orthelle",
                               }));
    EXPECT_EQ(events, (Trace{"TransitionFadedOut", "StartClicked"}));
    ExpectNoErrors();
}

TEST_F(BriefingFlow, PlayDoesNothingBeforeTheMenuMayClose) {
    app->LoadGame(5, 0);
    // The page is shown before the menu may close, so this wait stops inside the period in which
    // Play must be ignored.
    ASSERT_GE(FramesUntilLogged("Briefing shows page Orthelle Briefing."), 0);
    CountDown& menu = *Briefing();
    // Called directly, past the button, so the menu's own check is tested and not just the
    // button's interactable flag.
    menu.PressedPlay();
    EXPECT_FALSE(Engine::Log::Contains("Briefing: Play."));
    ASSERT_TRUE(world.RunUntil([&] { return Playable(); }, 2000));
    // The cube is still closed: the early press was dropped, not remembered and acted on later.
    EXPECT_TRUE(menu.TransitionOn());
    EXPECT_TRUE(PassBriefing());
    EXPECT_GE(FramesUntilLogged("Level begun: Orthelle"), 0);
}

TEST_F(BriefingFlow, TheHubHasNoPageAndPassesStraightThrough) {
    app->LoadGame(5, 0);
    ASSERT_TRUE(PassBriefing());
    ASSERT_GE(FramesUntilLogged("Level begun: Orthelle"), 0);
    // The first load has to be completely over before the log and events are cleared, or its last
    // lines would get into the hub's trace.
    ASSERT_TRUE(world.RunUntil([&] { return !app->UIManager()->LoadingStatus()->IsLoadingOrShowing(); }, 200));
    Engine::Log::Clear();
    events.clear();
    app->LoadGame(0, 0);
    CountDown* menu = nullptr;
    // The predicate also assigns menu, so after success the pointer refers to the briefing that
    // was found showing.
    ASSERT_TRUE(world.RunUntil([&] { return (menu = Briefing()) && menu->Showing(); }, 200));
    // Every change of the buttons' state leaves them off and the go button hidden.
    ASSERT_TRUE(world.RunUntil([&] { return Engine::Log::Contains("Menu \"Briefing\" may close"); }, 2000));
    // For a level with a page, Play becomes usable around this point, so this is where a button
    // wrongly switched on would show.
    EXPECT_FALSE(menu->HasMenu());
    EXPECT_FALSE(menu->nextPageButton->interactable);
    EXPECT_FALSE(menu->homeButton->interactable);
    EXPECT_FALSE(menu->goButton->GetGameObject().ActiveSelf());
    for (const auto& page : menu->gameMenus) EXPECT_FALSE(page->ActiveSelf());

    ASSERT_GE(FramesUntilLogged("Level begun: Varnhold", 200), 0);
    // There are no lines for a page, Play, countdown or go: the menu closes by itself as soon as
    // it may.
    EXPECT_EQ(BriefingLines(), (Trace{"Menu \"Briefing\" transitioning in", "Menu \"Briefing\" is in", "Menu \"Briefing\" may close",
                                      "Menu \"Briefing\" closing", "Menu \"Briefing\" closed", "Level begun: Varnhold"}));
    EXPECT_TRUE(events.empty());
    ExpectNoErrors();
}

TEST_F(BriefingFlow, HomeFromTheBriefingAbandonsTheLevelAndClosesOntoTheHub) {
    app->LoadGame(2, 0);
    ASSERT_TRUE(world.RunUntil([&] { return Playable(); }, 2000));
    // Home is pressed by resting the pointer on it, like Play, and no further input follows; the
    // hub has to come up from this alone.
    AimAt(Briefing()->homeButton->GetGameObject());
    ASSERT_GE(FramesUntilLogged("Level begun: Varnhold"), 0);
    EXPECT_FALSE(Engine::Log::Contains("Level begun: Corvane"));
    EXPECT_FALSE(Engine::Log::Contains("Briefing: Play."));
    // Leaving by Home must not look like a start to listeners, so neither event is reported.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(app->ActiveLevel()->GameIndex(), 0);
    EXPECT_FALSE(ClocksPaused());
    ExpectNoErrors();
}

// The end-of-level menu leaves its closed cube with the UI manager; the next briefing carries on
// behind it at once and it goes when the briefing is done with it.
TEST_F(BriefingFlow, AKeptClosedCubeIsUsedAtOnceAndGoesWhenTheBriefingCloses) {
    TransitionCube* kept = nullptr;
    ASSERT_TRUE(KeepClosedCube(kept));
    // The raw pointer dangles once the cube is destroyed; the handle then gives null, which makes
    // the destruction testable.
    Engine::Handle<Engine::GameObject> keptHandle(&kept->GetGameObject());

    app->LoadGame(6, 0);
    CountDown* menu = nullptr;
    ASSERT_TRUE(world.RunUntil([&] { return (menu = Briefing()) && menu->Showing(); }, 200));
    // The briefing takes over the cube it was left, so the pointer is the same one.
    EXPECT_EQ(menu->TransitionCube(), kept);
    EXPECT_TRUE(menu->TransitionOn());  // the page comes up without waiting for a cube to close
    ASSERT_TRUE(PassBriefing());
    ASSERT_GE(FramesUntilLogged("Level begun: Kestamir"), 0);
    // Gives the destruction time to take effect before the handle is read.
    world.RunFrames(2);
    EXPECT_EQ(keptHandle.Get(), nullptr);
    EXPECT_EQ(app->UIManager()->TransitionObject(), nullptr);
    ExpectNoErrors();
}

TEST_F(BriefingFlow, TheHubsBriefingBehindAKeptCubeOpensItAtOnceAndDestroysIt) {
    app->LoadGame(3, 0);
    ASSERT_TRUE(PassBriefing());
    ASSERT_GE(FramesUntilLogged("Level begun: Thalvor"), 0);
    // The earlier load must be over before a cube is left with the UI manager, or the cube could
    // go to that load instead of the hub's.
    ASSERT_TRUE(world.RunUntil([&] { return !app->UIManager()->LoadingStatus()->IsLoadingOrShowing(); }, 200));
    TransitionCube* kept = nullptr;
    ASSERT_TRUE(KeepClosedCube(kept));
    Engine::Handle<Engine::GameObject> keptHandle(&kept->GetGameObject());

    app->LoadGame(0, 0);
    // No Play press is made here, since the hub has no page; the cube must be opened and removed
    // on this path too.
    ASSERT_GE(FramesUntilLogged("Level begun: Varnhold"), 0);
    world.RunFrames(2);
    EXPECT_EQ(keptHandle.Get(), nullptr);
    EXPECT_EQ(app->UIManager()->TransitionObject(), nullptr);
    ExpectNoErrors();
}

TEST_F(BriefingFlow, WithoutAStartButtonTheCountdownStartsByItself) {
    // Hidden first, because the call goes through the reference that the next line clears.
    app->UIManager()->pauseMenu->SetShow(false);
    app->UIManager()->pauseMenu.Reset(nullptr);
    app->LoadGame(1, 0);
    ASSERT_TRUE(world.RunUntil([&] { return Playable(); }, 2000));
    Briefing()->PressedPlay();
    ASSERT_GE(FramesUntilLogged("Level begun: Halvek"), 0);
    EXPECT_TRUE(Engine::Log::Contains("The briefing has no start button; the countdown starts by itself."));
    // StartClicked is reported even though nobody clicked, so its listeners work the same with or
    // without the button.
    EXPECT_EQ(events, (Trace{"TransitionFadedOut", "StartClicked"}));
}

TEST_F(BriefingFlow, RegisteringForUserReadyTwiceOnlyWarns) {
    app->LoadGame(3, 0);
    ASSERT_TRUE(world.RunUntil([&] { return Playable(); }, 2000));
    CountDown& menu = *Briefing();
    // Before Play the briefing is not registered, so un-registering already warns.
    menu.SetRegisterForUserReady(false);
    EXPECT_TRUE(Engine::Log::Contains("Already un-registered for user ready."));
    menu.SetRegisterForUserReady(true);
    menu.SetRegisterForUserReady(true);
    EXPECT_TRUE(Engine::Log::Contains("Already registered for user ready."));
    // Play was not pressed, so the event comes from registering itself. There is one entry for two
    // registrations: the second had no effect beyond its warning.
    EXPECT_EQ(events, (Trace{"TransitionFadedOut"}));
}

TEST_F(BriefingFlow, TheRunningHerosTogglesShowAndStoreTheirPreferences) {
    // Stored before the load, so the toggle has to pick the value up when the briefing is set up.
    app->PreferencesManager()->GetPreference<bool>(BriefingScene::InvertedYawKey, false).SetValue(true);
    app->LoadGame(4, 0);
    ASSERT_TRUE(world.RunUntil([&] { return Playable(); }, 2000));
    CountDown& menu = *Briefing();
    ASSERT_EQ(menu.preferenceToggles.size(), 2u);
    Common::UI::Loading::PreferenceToggle& yaw = *menu.preferenceToggles[0];
    Common::UI::Loading::PreferenceToggle& roll = *menu.preferenceToggles[1];
    EXPECT_TRUE(yaw.Toggle()->IsOn());
    EXPECT_FALSE(roll.Toggle()->IsOn());
    // Game 4 has its page at index 3.
    auto* instructions = menu.gameMenus[3]->GetComponent<Common::UI::Loading::ToggleZephranInstructions>();
    ASSERT_NE(instructions, nullptr);
    EXPECT_FALSE(instructions->instruction->ActiveSelf());
    EXPECT_TRUE(instructions->instructionInverted->ActiveSelf());

    AimAt(roll.GetGameObject());
    ASSERT_TRUE(world.RunUntil([&] { return roll.Toggle()->IsOn(); }, 200));
    // The bool is kept as the integer 0 or 1, so the default of -1 tells a missing entry from a
    // stored false.
    EXPECT_EQ(world.GetPreferences().GetInt(roll.GetPreference()->Name(), -1), 1);
    AimAway();  // a pointer going straight from one control to the next keeps its finished dwell
    world.RunFrames(2);
    AimAt(yaw.GetGameObject());
    // Roll went from off to on and yaw goes from on to off, so both directions of storing are
    // covered.
    ASSERT_TRUE(world.RunUntil([&] { return !yaw.Toggle()->IsOn(); }, 200));
    EXPECT_EQ(world.GetPreferences().GetInt(yaw.GetPreference()->Name(), -1), 0);
    // The instructions swap along with the yaw toggle, while the page stays open.
    EXPECT_TRUE(instructions->instruction->ActiveSelf());
    EXPECT_FALSE(instructions->instructionInverted->ActiveSelf());
}

TEST_F(BriefingFlow, TheLoadingScenesMixerFollowsTheMuteChoiceFromItsCreation) {
    for (const bool muted : {true, false}) {
        SCOPED_TRACE(muted ? "muted" : "not muted");
        app->AudioManager()->SetMutePreference(muted);
        app->LoadGame(muted ? 5 : 0, 0);
        ASSERT_TRUE(world.RunUntil([&] { return Briefing() != nullptr; }, 200));
        const auto& transitions = Engine::AudioMixer::Get().Transitions();
        ASSERT_FALSE(transitions.empty());
        // The last transition is read as soon as the briefing exists, so the snapshot must be
        // chosen at creation. Earlier entries in the history do not matter.
        EXPECT_EQ(transitions.back().snapshot, muted ? "LoadGame Muted" : "LoadGame");
        EXPECT_FLOAT_EQ(transitions.back().seconds, 0.01f);
        // The muted pass loads game 5, whose page waits for Play; the other pass loads the hub,
        // which goes through unaided.
        if (muted) {
            ASSERT_TRUE(PassBriefing());
        }
        ASSERT_TRUE(world.RunUntil([&] { return !app->UIManager()->LoadingStatus()->IsLoadingOrShowing(); }, 2000));
    }
}

}  // namespace
