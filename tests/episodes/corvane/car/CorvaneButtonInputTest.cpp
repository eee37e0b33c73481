// The car level's button channels on the test track inside the game, fed by the controller's
// trigger and grip controls: toggle and hold channels, their mutes, the released triggers, and the
// manager's hold on the input until play and under the pause menu; and the left touchpad's touch
// steering the car in the touchpad style.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/car/CarUserControl.h"
#include "episodes/corvane/car/CorvaneButtonInput.h"
#include "episodes/corvane/car/QD_corvaneSceneManager.h"
#include "framework/input/ControllerInputs/GripB.h"
#include "framework/input/ControllerInputs/TouchpadB.h"
#include "framework/input/ControllerInputs/TriggerA.h"
#include "framework/input/ControllerInputs/TriggerB.h"
#include "framework/input/Providers/PressedInput.h"
#include "framework/input/Providers/TouchpadInput.h"
#include "tests/episodes/corvane/support/TrackInGame.h"

namespace CorvaneTest {
namespace {

using Corvane::Car::CorvaneButtonInput;
using InputStyle = CorvaneButtonInput::InteractionStyle;
namespace Controls = QuorvexVR::Application::Input::ControllerInputs;

// Feeds made-up press and touch events to the controller's controls and checks what
// CorvaneButtonInput makes of them. The constructor loads the track, then subscribes a listener to
// each channel event the tests follow; the listeners append names to one shared list, in order.
// Heard hands over that list and leaves it empty, so each expectation covers only what came after
// the previous one. Presses are heard only after Play, because the manager keeps the whole input
// muted until then. The steering test reads the driver's head rotation instead of the list.
class ButtonChannels : public TrackInGame {
protected:
    ButtonChannels() {
        LoadTrack();
        auto listen = [this](Engine::BindableEvent<>& e, const char* name) {
            // The inner lambda keeps only the pointer `name`, which stays valid because each call
            // below passes a string literal.
            heard.push_back(e.Subscribe(Engine::Delegate<>::Make(this, name, [this, name] { events.emplace_back(name); })));
        };
        listen(Buttons().triggerRightPressed, "right trigger pressed");
        listen(Buttons().triggerRightReleased, "right trigger released");
        listen(Buttons().triggerLeftPressed, "left trigger pressed");
        listen(Buttons().triggerLeftReleased, "left trigger released");
        listen(Buttons().gripLeftPressed, "left grip pressed");
        listen(Buttons().gripLeftReleased, "left grip released");
        listen(Buttons().triggersBothReleased, "both triggers released");
    }
    CorvaneButtonInput& Buttons() const { return *track.manager->buttonInputController->GetComponent<CorvaneButtonInput>(); }
    // Raises the control's own event with the control as sender. No frame runs afterwards, so
    // whatever the listeners hear comes from within Raise.
    template <class Control>
    void Press(bool pressed) {
        QuorvexVR::Application::Input::PressArgs args;
        args.IsPressed = pressed;
        Input<Control>().PressedUpdated.Raise(Input<Control>(), args);
    }
    // Play begins, and the scene lifts the mutes of the triggers and the left grip.
    void Play() {
        track.manager->BeginGame();
        // Each channel has a mute of its own besides the manager's muteControls, and both must be
        // lifted before a press gets through.
        Buttons().ActivateRightControllerTrigger(true);
        Buttons().ActivateLeftControllerTrigger(true);
        Buttons().ActivateLeftControllerGrip(true);
    }
    std::vector<std::string> Heard() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }

    std::vector<std::string> events;
    std::vector<Engine::Subscription> heard;
};

using Lines = std::vector<std::string>;

TEST_F(ButtonChannels, AToggleChannelTurnsOnAndOffWithPressesAndAHoldChannelFollowsTheButton) {
    Play();
    Buttons().TriggerRightInteractionStyle = InputStyle::Toggle;
    // A toggle counts presses only: the first turns it on, letting go does nothing, and the second
    // press turns it off, which is heard as "released" while the button is down.
    Press<Controls::TriggerA>(true);
    Press<Controls::TriggerA>(false);
    Press<Controls::TriggerA>(true);
    EXPECT_EQ(Heard(), (Lines{"right trigger pressed", "right trigger released"}));

    // Held: pressed and released, and only with both triggers up does the check speak.
    Press<Controls::TriggerB>(true);
    EXPECT_FALSE(Buttons().triggerBReleased);
    // Silent, as the left trigger is still held; the same call after its release is the one that
    // adds "both triggers released".
    Buttons().BothTriggersReleasedCheck();
    Press<Controls::TriggerB>(false);
    Buttons().BothTriggersReleasedCheck();
    Press<Controls::GripB>(true);
    EXPECT_TRUE(Buttons().engagedSteeringZoneLeft);
    Press<Controls::GripB>(false);
    EXPECT_FALSE(Buttons().engagedSteeringZoneLeft);
    EXPECT_EQ(Heard(), (Lines{"left trigger pressed", "left trigger released", "both triggers released", "left grip pressed",
                              "left grip released"}));
}

TEST_F(ButtonChannels, AMutedToggleStillTurnsOffOnceAndAMutedHoldIsIgnored) {
    Play();
    Buttons().TriggerRightInteractionStyle = InputStyle::Toggle;
    Press<Controls::TriggerA>(true);
    EXPECT_TRUE(Buttons().engagedShootingZone);
    // Muted while on, the toggle may still turn off but not on again. Unmuted, the second of these
    // presses would have added another "right trigger pressed".
    Buttons().ActivateRightControllerTrigger(false);
    Press<Controls::TriggerA>(true);
    Press<Controls::TriggerA>(true);
    EXPECT_EQ(Heard(), (Lines{"right trigger pressed", "right trigger released"}));
    EXPECT_FALSE(Buttons().engagedShootingZone);

    Buttons().ActivateLeftControllerTrigger(false);
    Press<Controls::TriggerB>(true);
    Press<Controls::TriggerB>(false);
    EXPECT_EQ(Heard(), Lines{});

    // A reset forgets a toggle that is on: the next press turns it on again.
    Buttons().ActivateRightControllerTrigger(true);
    Press<Controls::TriggerA>(true);
    // The reset itself raises no release. Without it, the next press would turn the toggle off and
    // be heard as "right trigger released".
    Buttons().ResetSwitchesRight();
    Press<Controls::TriggerA>(true);
    EXPECT_EQ(Heard(), (Lines{"right trigger pressed", "right trigger pressed"}));
}

TEST_F(ButtonChannels, TheManagerMutesTheInputUntilPlayAndUnderThePauseMenu) {
    // Lifting the channel's own mute before play is not enough, since muteControls still holds
    // everything back.
    Buttons().ActivateLeftControllerTrigger(true);
    EXPECT_TRUE(Buttons().muteControls);
    Press<Controls::TriggerB>(true);
    Press<Controls::TriggerB>(false);
    EXPECT_EQ(Heard(), Lines{});
    Play();
    EXPECT_FALSE(Buttons().muteControls);
    track.manager->SetIsPaused(true);
    EXPECT_TRUE(Buttons().muteControls);
    Press<Controls::TriggerB>(true);
    EXPECT_EQ(Heard(), Lines{});
    track.manager->SetIsPaused(false);
    // The press made under the pause menu left nothing behind: this one is heard as a fresh press
    // although no release came between.
    Press<Controls::TriggerB>(true);
    EXPECT_EQ(Heard(), Lines{"left trigger pressed"});
    track.manager->GameQuit();
    EXPECT_TRUE(Buttons().muteControls);
}

TEST_F(ButtonChannels, TheLeftTouchpadsTouchSteersTheCarInTheTouchpadStyle) {
    track.manager->qdCorvaneSceneManager->ChangeSteeringStyle(Corvane::Car::QD_corvaneSceneManager::SteeringStyle::Touchpad);
    Play();
    Corvane::Car::CarUserControl& driver = *track.manager->CarUserControl;
    auto touch = [this](bool touched, float x) {
        QuorvexVR::Application::Input::TouchArgs args;
        args.IsTouched = touched;
        args.Position = Engine::Vector2(x, 0.3f);
        Input<Controls::TouchpadB>().TouchedUpdated.Raise(Input<Controls::TouchpadB>(), args);
        world.RunFrames(3);
    };
    const float s = driver.objectSteeringSensitivity;
    touch(true, 0.6f);
    // The touch's x is scaled by 0.35 and divided by the sensitivity, plus a constant 0.0001: 0.6
    // gives 0.21 / s + 0.0001, and -0.4 gives -0.14 / s + 0.0001.
    EXPECT_NEAR(driver.HeadRotation(), 0.6f * 0.35f / s + 0.0001f, 1e-5f);
    EXPECT_FLOAT_EQ(Buttons().touchpadYvalues, 0.3f);
    touch(true, -0.4f);
    EXPECT_NEAR(driver.HeadRotation(), -0.4f * 0.35f / s + 0.0001f, 1e-5f);
    // The finger lifts: straight on.
    touch(false, -0.4f);
    // The position still says -0.4, so IsTouched alone decides here. The tolerance is a hundredth
    // of the constant, so a plain zero would fail.
    EXPECT_NEAR(driver.HeadRotation(), 0.0001f, 1e-6f);
}

}  // namespace
}  // namespace CorvaneTest
