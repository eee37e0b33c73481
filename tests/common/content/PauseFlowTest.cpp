// The first scene's pause menu in a level, driven by the app button: opening pauses the game's
// clocks and the level's game manager and swaps the level's reticles for the menu's; resuming plays
// the countdown and only its end gives the game back. Placements follow the menu's mode, and a
// level's placement that parents the menu to a level object is undone before that level unloads.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timekeeper.h"
#include "framework/app/ClockController.h"
#include "framework/app/TimeManager.h"
#include "framework/ui/Pausing/AnimatedPauseMenu.h"
#include "framework/ui/PlayerSpace.h"
#include "framework/ui/content/FirstSceneMenus.h"
#include "tests/common/support/GameWorld.h"

namespace {

namespace App = QuorvexVR::Application;
using App::UI::Pausing::AnimatedPauseMenu;
using App::UI::Pausing::PauseMode;

// These tests play the real game through GameWorld with a simulated controller and compare three
// parties after each step: the pause menu, the level's game manager and the clock controller. A
// test reaches a level first, since the menu's button and the game manager are used from there on.
// Some tests then press the app button, while others call the menu directly to reach states the
// button alone would not show. Level switches come last, because they replace the game manager
// that the earlier checks read.
class PauseFlow : public CommonTest::GameWorld {
protected:
    PauseFlow() { input().controller.connectionState = Engine::ControllerConnectionState::Connected; }

    Engine::InputFrame& input() { return world.GetSubsystem<Engine::InputSystem>().Frame(); }
    // The cast is to a reference, so a menu of another type throws std::bad_cast here instead of
    // handing the test a null.
    AnimatedPauseMenu& pause() { return dynamic_cast<AnimatedPauseMenu&>(*app->UIManager()->PauseMenu()); }
    // Looked up on each call, so after SwitchToLevel it gives the new level's manager. A reference
    // kept from before the switch must not be used.
    App::Game::GameManager& game() { return *CurrentGameManager(); }
    bool ClocksPaused() { return app->TimeManager()->Controller()->GamePaused(); }

    // Takes two frames, one with the button down and one with it up. The release matters: without
    // it a second call would find the button still held and there would be no new press.
    void PressAppButton() {
        input().controller.appButtonState = true;
        world.Step();
        input().controller.appButtonState = false;
        world.Step();
    }
    // Returns once the level has begun and the loading display is gone. The log check is satisfied
    // by any earlier line for the same level, so this suits only a level not yet visited in the
    // test; a return visit has to count lines, as the trip back to the hub does below.
    bool SwitchToLevel(int gameIndex) {
        app->LoadGame(gameIndex, 0);
        if (!PassBriefing()) return false;
        const std::string begun = "Level begun: " + Common::Content::ApplicationScene::LevelSceneName(gameIndex);
        return world.RunUntil(
            [&] { return Engine::Log::Contains(begun) && !app->UIManager()->LoadingStatus()->IsLoadingOrShowing(); }, 2000);
    }
};

TEST_F(PauseFlow, TheAppButtonPausesALevelAndTheCountdownResumesIt) {
    ASSERT_TRUE(ReachLevel(5));
    ASSERT_TRUE(pause().Show());
    ASSERT_TRUE(pause().MenuMode());
    // The briefing's start button opened the menu once; its reticles went when it closed.
    EXPECT_FALSE(pause().Reticles.IsActive());
    ASSERT_TRUE(game().GameReticlesActive());

    // Frames run at 60 to the second. The stages below stop 30 frames short of this number and
    // then run 40 more, which lands at least 10 frames past the end of the countdown.
    const int countDownFrames = static_cast<int>(App::UI::Content::FirstSceneMenus::CountDownSeconds * 60.0f);
    struct Stage {
        const char* name;
        std::function<void()> act;
        bool open, resuming, paused, menuReticles;
    };
    // The stages build on each other: each starts from the state the one before it left, so they
    // can't be reordered or run alone.
    const Stage stages[] = {
        {"the first press opens the menu", [&] { PressAppButton(); }, true, false, true, true},
        {"the second starts the countdown", [&] { PressAppButton(); }, true, true, true, true},
        {"a press during the countdown", [&] { PressAppButton(); }, true, true, true, true},
        {"most of the countdown", [&] { world.RunFrames(countDownFrames - 30); }, true, true, true, true},
        {"the countdown's end", [&] { world.RunFrames(40); }, false, false, false, false},
        {"the next press pauses again", [&] { PressAppButton(); }, true, false, true, true},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.name);
        stage.act();
        EXPECT_EQ(pause().Open(), stage.open);
        EXPECT_EQ(pause().Resuming(), stage.resuming);
        EXPECT_EQ(ClocksPaused(), stage.paused);
        // The same expectation is held against the clocks and the game manager, so one being
        // paused without the other fails the stage.
        EXPECT_EQ(game().IsPaused(), stage.paused);
        EXPECT_EQ(pause().Reticles.IsActive(), stage.menuReticles);
        EXPECT_EQ(pause().Reticles.Count() > 0, stage.menuReticles);
        // The two reticle sets are never both on: the level's return in the very stage where the
        // menu's go.
        EXPECT_EQ(game().GameReticlesActive(), !stage.paused);
    }
    EXPECT_FALSE(world.QuitRequested());
}

TEST_F(PauseFlow, SettingOpenToItsValueChangesNothingAndShowingClosesTheMenu) {
    ASSERT_TRUE(ReachLevel(3));
    // The menu is already closed, so this must not touch the reticles or the clocks.
    pause().SetOpen(false);
    EXPECT_FALSE(pause().Reticles.IsActive());
    EXPECT_FALSE(ClocksPaused());
    pause().SetOpen(true);
    // Clearing the flag by hand makes a repeated pause visible: had the second SetOpen(true)
    // acted, the flag would be true again.
    game().SetIsPaused(false);  // changed behind the menu's back
    pause().SetOpen(true);
    EXPECT_FALSE(game().IsPaused());  // the menu did not act again

    // The menu is still open at this point, so hiding and showing it again must also release the
    // clocks it paused.
    pause().SetShow(false);
    pause().SetShow(true);
    EXPECT_TRUE(pause().Show());
    EXPECT_FALSE(pause().Open());
    EXPECT_FALSE(ClocksPaused());
}

TEST_F(PauseFlow, EachModeAppliesItsPlacementToThePanelAndThePauseButton) {
    ASSERT_TRUE(ReachLevel(5));
    App::UI::PlayerSpace& panel = *pause().GetPlayerSpace();
    Engine::Transform& button = pause().pauseButtonTransform->GetTransform();
    struct Case {
        PauseMode mode;
        float min, max, in, out;
    };
    // The numbers are the least and greatest degrees off camera, then the smoothing speeds in and
    // out. Button mode differs from ButtonHover only in its speed out, 9 against 0.
    const Case cases[] = {
        {PauseMode::Menu, 24, 100, 2, 100},
        {PauseMode::ButtonHover, 0, 100, 0, 0},
        {PauseMode::Button, 0, 100, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        pause().SetMode(c.mode);
        EXPECT_EQ(panel.MinDegreesOffCamera(), c.min);
        EXPECT_EQ(panel.MaxDegreesOffCamera(), c.max);
        EXPECT_EQ(panel.SmoothInSpeed(), c.in);
        EXPECT_EQ(panel.SmoothOutSpeed(), c.out);
        EXPECT_FALSE(panel.MatchCameraZAxisOrientation);
        EXPECT_EQ(button.LocalPosition(), Engine::Vector3(0.0f, -0.75f, 0.0f));
        EXPECT_NEAR(button.LocalEulerAngles().x, 25.0f, 1e-4f);
    }

    // A placement whose band lies above the panel's current maximum is taken whole.
    App::UI::Pausing::ModeSettings high(120.0f, 200.0f, 5.0f, 50.0f);
    high.ButtonLocalPosition = {0.0f, -1.0f, 0.5f};
    high.MatchCameraZAxisOrientation = true;
    // The loop ended in Button mode, so these settings belong to the current mode, and
    // ApplyCurrentModeSettings is what brings them to the panel.
    pause().SetButtonSettings(&high);
    EXPECT_EQ(panel.MinDegreesOffCamera(), 0.0f);  // stored, not yet applied
    pause().ApplyCurrentModeSettings();
    // The panel goes from 0 to 100 up to 120 to 200. The new minimum is greater than the old
    // maximum, so limiting it by the old 100 would lose the 120.
    EXPECT_EQ(panel.MinDegreesOffCamera(), 120.0f);
    EXPECT_EQ(panel.MaxDegreesOffCamera(), 200.0f);
    EXPECT_TRUE(panel.MatchCameraZAxisOrientation);
    EXPECT_EQ(button.LocalPosition(), Engine::Vector3(0.0f, -1.0f, 0.5f));

    // Null brings back the default placement, but like any other setting it reaches the panel only
    // on the next apply.
    pause().SetButtonSettings(nullptr);
    EXPECT_EQ(panel.MinDegreesOffCamera(), 120.0f);
    pause().ApplyCurrentModeSettings();
    EXPECT_EQ(panel.MinDegreesOffCamera(), 0.0f);

    // A value outside the modes is refused with an exception.
    EXPECT_THROW(pause().SetMode(static_cast<PauseMode>(7)), std::out_of_range);
}

TEST_F(PauseFlow, ALevelsPlacementParentsTheMenuUntilTheLevelUnloads) {
    ASSERT_TRUE(ReachLevel(5));
    // Made in the level's own scene, so it is destroyed with the level. A menu still parented to
    // it at that moment would go too.
    Engine::GameObject& cockpit = game().GetGameObject().GetScene().CreateGameObject("Cockpit");
    game().pauseSettings.menuSettings.targetParentTransform.Reset(&cockpit);
    game().InitializePauseMenu();
    pause().SetMode(PauseMode::Menu);
    EXPECT_EQ(pause().GetTransform().Parent(), &cockpit.GetTransform());
    PressAppButton();
    ASSERT_TRUE(pause().Open());

    // Taken before the switch, to show afterwards that the menu is back in this scene and not
    // merely without a parent.
    Engine::Scene* first = app->UIManager()->ApplicationManagerScene();
    ASSERT_TRUE(SwitchToLevel(3));
    ASSERT_NE(app->UIManager()->PauseMenu(), nullptr);  // survived the unload
    EXPECT_EQ(pause().GetTransform().Parent(), nullptr);
    EXPECT_EQ(&pause().GetGameObject().GetScene(), first);
    EXPECT_FALSE(ClocksPaused());
    EXPECT_FALSE(pause().Reticles.IsActive());
    // Closed, the game's menu sits as its button again; opened, it takes the new level's placement.
    EXPECT_EQ(pause().Mode(), PauseMode::Button);
    PressAppButton();
    EXPECT_TRUE(pause().Open());
    EXPECT_TRUE(game().IsPaused());
    // Button mode has a minimum of 0, so 24 shows that opening applied the menu placement.
    EXPECT_EQ(pause().GetPlayerSpace()->MinDegreesOffCamera(), 24.0f);
}

// Sent home while the menu is open, the level unloads with it closed: the hub, which shows no pause
// menu to resume from, must not come up paused.
TEST_F(PauseFlow, ALevelLeftWithTheMenuOpenUnloadsWithItClosedAndTheClocksRunning) {
    ASSERT_TRUE(ReachLevel(5));
    PressAppButton();
    ASSERT_TRUE(pause().Open());
    ASSERT_TRUE(ClocksPaused());
    const std::string level = Common::Content::ApplicationScene::LevelSceneName(5);
    app->LoadGame(0, 0);
    // Waits for the level to be gone altogether, so the checks that follow see the state at the
    // unload, before the wait for the hub.
    ASSERT_TRUE(world.RunUntil([&] { return world.GetSceneManager().GetSceneByName(level) == nullptr; }, 2000));
    EXPECT_FALSE(pause().Open());
    EXPECT_FALSE(ClocksPaused());
    EXPECT_FALSE(pause().Reticles.IsActive());
    // The hub had already begun once on the way to level 5, so only a second line marks the
    // return.
    ASSERT_TRUE(world.RunUntil(
        [&] { return Engine::Log::Count("Level begun: Varnhold") == 2 && !app->UIManager()->LoadingStatus()->IsLoadingOrShowing(); },
        3000));
    world.RunFrames(90);  // past the clocks' one-second ease
    EXPECT_FALSE(pause().Open());
    EXPECT_FALSE(ClocksPaused());
    // The paused flag doesn't tell whether time runs at full speed again, so both clocks' scales
    // are read as well.
    for (const char* key : {"Game", "UI"}) {
        const Engine::GlobalClock* clock = world.GetSubsystem<Engine::Timekeeper>().GetClock(key);
        ASSERT_NE(clock, nullptr) << key;
        EXPECT_FLOAT_EQ(clock->LocalTimeScale(), 1.0f) << key;
    }
}

TEST_F(PauseFlow, ALevelThatDoesNotAllowThePauseMenuGetsTheDefaultPlacements) {
    ASSERT_TRUE(ReachLevel(5));
    App::UI::Pausing::ModeSettings wide(50.0f, 300.0f, 1.0f, 1.0f);
    game().pauseSettings.menuSettings = wide;
    game().pauseSettings.AllowPauseMenu = false;
    // Puts the menu in the mode whose settings are being changed, so the last InitializePauseMenu
    // shows on the panel without another SetMode.
    pause().SetMode(PauseMode::Menu);
    game().InitializePauseMenu();
    // The level asks for a minimum of 50, yet the menu holds the default 24 because the level
    // doesn't allow it.
    EXPECT_EQ(pause().MenuSettings().MinDegreesOffCamera(), 24.0f);
    game().pauseSettings.AllowPauseMenu = true;
    game().InitializePauseMenu();
    EXPECT_EQ(pause().GetPlayerSpace()->MaxDegreesOffCamera(), 300.0f);
}

}  // namespace
