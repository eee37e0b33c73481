// The UI manager's two inputs, driven through the game's own scenes and the simulated controller:
// the app button pauses, resumes or (in the hub) quits; the system back key quits on Android from
// any scene.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/ActiveLevel.h"
#include "framework/game/GameManager.h"
#include "framework/input/InputManager.h"
#include "framework/ui/LoadingStatus.h"
#include "framework/ui/Pausing/PauseMenu.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/content/TransitionScenes.h"
#include "tests/common/support/GameWorld.h"

namespace {

namespace App = QuorvexVR::Application;

class UIManagerInput : public CommonTest::GameWorld {
protected:
    explicit UIManagerInput(const char* headset = "GoogleDaydream") : GameWorld(std::filesystem::path(), headset) {
        input().controller.connectionState = Engine::ControllerConnectionState::Connected;
    }

    Engine::InputFrame& input() { return world.GetSubsystem<Engine::InputSystem>().Frame(); }
    App::UI::Pausing::PauseMenu& pauseMenu() { return *app->UIManager()->PauseMenu(); }
    App::Game::GameManager& game() { return *CurrentGameManager(); }

    void PressAppButton() {
        input().controller.appButtonState = true;
        world.Step();
        input().controller.appButtonState = false;
        world.Step();
    }
    void PressBackKey() {
        input().AddKeyDown(Engine::KeyCode::Escape);
        world.Step();
    }
};

TEST_F(UIManagerInput, InAnEpisodeTheAppButtonOpensThePauseMenuAndThenResumes) {
    ASSERT_TRUE(ReachLevel(5));
    ASSERT_TRUE(pauseMenu().Show());
    input().controller.appButtonState = true;
    world.Step();
    EXPECT_TRUE(pauseMenu().Open());  // on the press itself
    input().controller.appButtonState = false;
    world.Step();
    EXPECT_TRUE(pauseMenu().Open());  // a release does nothing
    PressAppButton();
    EXPECT_TRUE(pauseMenu().Resuming());  // the countdown plays with the game still paused
    world.RunFrames(240);
    EXPECT_FALSE(pauseMenu().Open());
    EXPECT_FALSE(world.QuitRequested());
}

// The headset taken off (the application paused) in an episode: the pause menu is up when the
// player comes back, and coming back leaves it up, waiting for the player.
TEST_F(UIManagerInput, InAnEpisodeTheApplicationPausingOpensThePauseMenuAndComingBackLeavesItOpen) {
    ASSERT_TRUE(ReachLevel(5));
    world.RunFrames(2);
    world.SetApplicationPause(true);
    EXPECT_TRUE(pauseMenu().Open());
    world.SetApplicationPause(false);
    world.RunFrames(240);
    EXPECT_TRUE(pauseMenu().Open());
    EXPECT_FALSE(pauseMenu().Resuming());
    // The player resumes; the countdown runs out.
    PressAppButton();
    world.RunFrames(240);
    EXPECT_FALSE(pauseMenu().Open());
}

TEST_F(UIManagerInput, InTheHubWithoutAPauseMenuTheAppButtonQuitsOnlyOnAndroid) {
    ASSERT_TRUE(ReachLevel(0));
    game().pauseSettings.AllowPauseMenu = false;
    PressAppButton();
    EXPECT_FALSE(world.QuitRequested());  // not Android
    world.GetApplication().platform = Engine::RuntimePlatform::Android;
    PressAppButton();
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(UIManagerInput, InAnEpisodeWithoutAPauseMenuTheAppButtonDoesNothing) {
    ASSERT_TRUE(ReachLevel(3));
    game().pauseSettings.AllowPauseMenu = false;
    world.GetApplication().platform = Engine::RuntimePlatform::Android;
    PressAppButton();
    EXPECT_FALSE(pauseMenu().Open());
    EXPECT_FALSE(world.QuitRequested());
}

TEST_F(UIManagerInput, TheBackKeyQuitsOnAndroidEvenWithThePauseMenuOpen) {
    ASSERT_TRUE(ReachLevel(5));
    PressAppButton();
    ASSERT_TRUE(pauseMenu().Open());
    PressBackKey();
    EXPECT_FALSE(world.QuitRequested());  // not Android
    world.GetApplication().platform = Engine::RuntimePlatform::Android;
    PressBackKey();
    EXPECT_TRUE(world.QuitRequested());
}

// On a headset with its own quit interface the hub's app button and the back key ask for that
// interface instead of quitting.
class GearVrUIManagerInput : public UIManagerInput {
protected:
    GearVrUIManagerInput() : UIManagerInput("SamsungGearVr") {}
};

TEST_F(GearVrUIManagerInput, QuitRequestsShowTheHeadsetsQuitInterfaceOnAndroid) {
    ASSERT_EQ(app->InputManager()->Headset(), App::TargetHeadset::SamsungGearVr);
    ASSERT_TRUE(ReachLevel(0));
    game().pauseSettings.AllowPauseMenu = false;
    world.GetApplication().platform = Engine::RuntimePlatform::Android;
    PressAppButton();
    EXPECT_EQ(world.GetApplication().quitInterfaceRequests, 1);
    PressBackKey();
    EXPECT_EQ(world.GetApplication().quitInterfaceRequests, 2);
    EXPECT_FALSE(world.QuitRequested());
}

TEST_F(UIManagerInput, TheAppButtonIsNoLongerHeardAfterTeardown) {
    ASSERT_TRUE(ReachLevel(5));
    app->UIManager()->DoOnDestroy();
    PressAppButton();
    EXPECT_FALSE(pauseMenu().Open());
}

}  // namespace
