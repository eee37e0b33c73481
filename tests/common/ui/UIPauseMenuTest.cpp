// The game's pause menu in a level, driven by the pointer: resting on the floating pause button holds
// the menu still (hover), the dwell opens it (menu), Resume plays the countdown and the menu goes back
// to the pause button. The placement of each mode is applied as the mode changes.
#include <gtest/gtest.h>

#include "common/content/GamePauseMenu.h"
#include "common/ui/UIPauseMenu.h"
#include "common/ui/pausing/OpenPauseButton.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "framework/app/ClockController.h"
#include "framework/app/TimeManager.h"
#include "framework/input/ReticleSystem/PointerAimSolver.h"
#include "framework/ui/PlayerSpace.h"
#include "tests/common/support/GameWorld.h"

namespace {

namespace App = QuorvexVR::Application;
using App::UI::Pausing::PauseMode;
using Common::Content::GamePauseMenu;

class GamePause : public CommonTest::GameWorld {
protected:
    Common::UI::UIPauseMenu& menu() { return dynamic_cast<Common::UI::UIPauseMenu&>(*app->UIManager()->PauseMenu()); }
    Engine::GameObject& Face(const char* path) { return menu().GetTransform().Find(std::string("Show/Canvas/") + path)->GetGameObject(); }
    bool ClocksPaused() { return app->TimeManager()->Controller()->GamePaused(); }
};

// In the hub, whose bare level never ends by itself.
TEST_F(GamePause, TheModeFollowsThePointerAndTheMenusState) {
    ASSERT_TRUE(ReachLevel(0));
    ASSERT_TRUE(menu().Show());
    EXPECT_EQ(menu().Mode(), PauseMode::Button);
    EXPECT_TRUE(Face("Pause Button").ActiveSelf());
    App::UI::PlayerSpace& panel = *menu().GetPlayerSpace();
    Engine::GameObject& pause = Face("Pause Button/Pause");

    // Resting on the pause button: the menu holds still with the hover placement.
    AimAt(pause);
    ASSERT_GE(FramesUntil([&] { return menu().Mode() == PauseMode::ButtonHover; }, 30), 0);
    EXPECT_FLOAT_EQ(panel.SmoothOutSpeed(), menu().ButtonHoverSettings().SmoothOutSpeed());
    EXPECT_FALSE(menu().Open());

    // The dwell opens the menu; the pointer leaving the vanished button leaves it in menu mode.
    const int opened = FramesUntil([&] { return menu().Open(); });
    EXPECT_GE(opened, static_cast<int>(GamePauseMenu::PauseDwellSeconds * 60) - 5);
    EXPECT_LE(opened, static_cast<int>(GamePauseMenu::PauseDwellSeconds * 60) + 3);
    world.RunFrames(5);
    EXPECT_EQ(menu().Mode(), PauseMode::Menu);
    EXPECT_TRUE(Face("Menu").ActiveSelf());
    EXPECT_FALSE(Face("Pause Button").ActiveSelf());
    EXPECT_FALSE(Face("Start Button").ActiveSelf());
    EXPECT_FLOAT_EQ(panel.MinDegreesOffCamera(), menu().MenuSettings().MinDegreesOffCamera());
    EXPECT_TRUE(ClocksPaused());
    EXPECT_TRUE(CurrentGameManager()->IsPaused());

    // Resume by dwell plays the countdown; the game stays paused until its end.
    AimAt(Face("Menu/Resume"));
    ASSERT_GE(FramesUntil([&] { return menu().Resuming(); }), 0);
    world.RunFrames(2);
    EXPECT_TRUE(Face("CountDown").ActiveSelf());
    EXPECT_TRUE(menu().Open());
    const int resumed = FramesUntil([&] { return !menu().Open(); });
    EXPECT_GE(resumed, static_cast<int>(GamePauseMenu::CountDownSeconds * 60) - 2);
    EXPECT_LE(resumed, static_cast<int>(GamePauseMenu::CountDownSeconds * 60) + 2);
    EXPECT_EQ(menu().Mode(), PauseMode::Button);
    EXPECT_FALSE(ClocksPaused());
    world.RunFrames(2);
    EXPECT_TRUE(Face("Pause Button").ActiveSelf());
    for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
}

TEST_F(GamePause, LeavingThePauseButtonUnopenedGoesBackToFollowing) {
    ASSERT_TRUE(ReachLevel(3));
    Engine::GameObject& pause = Face("Pause Button/Pause");
    auto* button = pause.GetComponent<Common::UI::Pausing::OpenPauseButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Menu(), &menu());
    Engine::PointerEventData data(nullptr);
    button->OnPointerEnter(data);
    EXPECT_EQ(menu().Mode(), PauseMode::ButtonHover);
    button->OnPointerExit(data);
    EXPECT_EQ(menu().Mode(), PauseMode::Button);
    // The switches themselves, and closing always back to the button.
    menu().SwitchToMenuMode();
    EXPECT_EQ(menu().Mode(), PauseMode::Menu);
    button->OnPointerExit(data);
    EXPECT_EQ(menu().Mode(), PauseMode::Menu);
    menu().SetOpen(true);
    menu().SetOpen(false);
    EXPECT_EQ(menu().Mode(), PauseMode::Button);
}

}  // namespace
