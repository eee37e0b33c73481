// The player's boost gauge on the test track, run inside the game so the touchpad is the
// controller's: its fill, boost, drain and refill cycle with the car's top speed, the presses it
// ignores, and a drain that ends under the pause menu.
#include <gtest/gtest.h>

#include "framework/input/ControllerInputs/TouchpadA.h"
#include "framework/input/InputManager.h"
#include "framework/input/Providers/Provider.h"
#include "framework/input/Providers/TouchpadInput.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/car/CarController.h"
#include "episodes/corvane/car/speedboost/CarSpeedModifierBoostGauge.h"
#include "episodes/corvane/content/TestTrack.h"
#include "tests/episodes/corvane/support/TrackInGame.h"

namespace CorvaneTest {
namespace {

using Corvane::Content::TestTrack;

class BoostGauge : public TrackInGame {
protected:
    // The gauge listens to the touchpad as the headset's controllers allow: a press with two
    // controllers, a downward swipe with a single one.
    explicit BoostGauge(bool singleController = false) : TrackInGame(singleController) {
        LoadTrack();
        boosts = track.gauge->strivaneBoostEvent.Subscribe(Engine::Delegate<>::Make(this, &boosted, [this] { ++boosted; }));
        readies = track.gauge->boostReadyEvent.Subscribe(Engine::Delegate<>::Make(this, &ready, [this] { ++ready; }));
    }
    // A click on the right controller's touchpad, as the touchpad raises it.
    void Click() {
        QuorvexVR::Application::Input::PressArgs press;
        press.IsPressed = true;
        Touchpad().PressStarted.Raise(Touchpad(), press);
        world.Step();
    }
    void SwipeDown() {
        QuorvexVR::Application::Input::TouchArgs touch;
        QuorvexVR::Application::Input::TouchSwipeArgs swipe(touch);
        swipe.SwipeDirection = QuorvexVR::Application::Input::SwipeDirection::Down;
        Touchpad().TouchSwipedDown.Raise(Touchpad(), swipe);
        world.Step();
    }
    QuorvexVR::Application::Input::Providers::TouchpadInput& Touchpad() const {
        return Input<QuorvexVR::Application::Input::ControllerInputs::TouchpadA>();
    }
    float Fill() const { return track.gauge->Fill(); }
    float TopSpeed() const { return track.player.controller->MaxSpeed(); }

    int boosted = 0, ready = 0;
    Engine::Subscription boosts, readies;
};

TEST_F(BoostGauge, FillsThenBoostsOnAClickDrainsAndRefillsIgnoringClicksMeanwhile) {
    ASSERT_EQ(tuning.secondsCoolDown, 3);
    Click();  // while it fills
    RunSeconds(1.5);
    EXPECT_TRUE(track.gauge->Replenishing());
    EXPECT_NEAR(Fill(), 0.5f, 0.05f);
    RunSeconds(1.6);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_FALSE(track.gauge->Replenishing());
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(boosted, 0);

    Click();
    EXPECT_TRUE(track.gauge->Boosting);
    EXPECT_EQ(boosted, 1);
    RunSeconds(1.5);
    EXPECT_NEAR(Fill(), 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(TopSpeed(), static_cast<float>(tuning.boostSpeed));
    Click();  // while it drains
    RunSeconds(1.6);
    EXPECT_FALSE(track.gauge->Boosting);
    EXPECT_TRUE(track.gauge->Replenishing());
    Click();  // while it refills
    RunSeconds(tuning.car.smoothSpeedDuration + 0.1);
    EXPECT_FLOAT_EQ(TopSpeed(), tuning.car.topspeed);
    RunSeconds(2.0);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_EQ(ready, 2);
    EXPECT_EQ(boosted, 1);
}

TEST_F(BoostGauge, AClickUnderThePauseMenuIsIgnoredEvenWhenTheGaugeIsFull) {
    RunSeconds(3.1);
    track.manager->SetIsPaused(true);
    Click();
    EXPECT_FALSE(track.gauge->Boosting);
    track.manager->SetIsPaused(false);
    Click();
    EXPECT_TRUE(track.gauge->Boosting);
}

TEST_F(BoostGauge, ADrainEndingWhilePausedRefillsOnTheResume) {
    RunSeconds(3.1);
    Click();
    RunSeconds(2.5);
    track.manager->SetIsPaused(true);
    RunSeconds(1.0);  // the drain ends
    EXPECT_FALSE(track.gauge->Boosting);
    EXPECT_FALSE(track.gauge->Replenishing());
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    EXPECT_FLOAT_EQ(TopSpeed(), static_cast<float>(tuning.boostSpeed));
    track.manager->SetIsPaused(false);
    world.Step();
    EXPECT_TRUE(track.gauge->Replenishing());
    RunSeconds(3.1);
    EXPECT_FLOAT_EQ(TopSpeed(), tuning.car.topspeed);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_EQ(ready, 2);
}

class SingleControllerBoostGauge : public BoostGauge {
protected:
    SingleControllerBoostGauge() : BoostGauge(true) {}
};

TEST_F(SingleControllerBoostGauge, OnlyADownwardSwipeBoosts) {
    RunSeconds(3.1);
    Click();
    EXPECT_FALSE(track.gauge->Boosting);
    SwipeDown();
    EXPECT_TRUE(track.gauge->Boosting);
    EXPECT_EQ(boosted, 1);
}

}  // namespace
}  // namespace CorvaneTest
