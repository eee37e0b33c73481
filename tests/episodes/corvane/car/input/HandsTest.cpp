// The player's two hands on the test track inside the game with one simulated controller: the
// preferred hand follows the controller, the other mirrors it (for a left-handed player too), the
// mirror switched off and on again in either update mode, and the controller model that follows a
// tracked device.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/car/QD_corvaneSceneManager.h"
#include "episodes/corvane/car/CorvaneMotionController.h"
#include "episodes/corvane/car/input/CorvaneHandController.h"
#include "framework/input/ControllerInputs/HeadTransform.h"
#include "framework/input/ControllerInputs/LeftHandTransform.h"
#include "framework/input/ControllerInputs/RightHandTransform.h"
#include "framework/input/Providers/InputTransform.h"
#include "tests/episodes/corvane/support/TrackInGame.h"

namespace CorvaneTest {
namespace {

using Corvane::Car::CorvaneMotionController;
using Corvane::Car::Input::CorvaneHandController;
namespace Controls = QuorvexVR::Application::Input::ControllerInputs;
using Pose = QuorvexVR::Application::Input::Providers::InputTransform;

// Compares component by component within 1e-5, enough to absorb float rounding from the mirroring.
// A failure is reported at these lines and not at the caller, which is why the looping tests add a
// SCOPED_TRACE.
void ExpectNear(const Engine::Vector3& a, const Engine::Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// Fixture with one simulated controller whose handedness decides which hand follows it and which
// one mirrors. Tests move the controller with Turn and then compare the hands with the pose values
// of the matching input.
class CarHands : public TrackInGame {
protected:
    // The controller is connected and its handedness set, then one step lets the input system take
    // that in before LoadTrack builds the hands. Loading first would set the hands up before the
    // player's preferred hand is known.
    explicit CarHands(Engine::ControllerHandedness hand = Engine::ControllerHandedness::Right) : TrackInGame(true) {
        Controller().connectionState = Engine::ControllerConnectionState::Connected;
        Controller().handedness = hand;
        world.Step();
        LoadTrack();
    }
    // Returns the live state inside the input frame, so what a test writes there is read on the
    // next step.
    Engine::ControllerState& Controller() { return world.GetSubsystem<Engine::InputSystem>().Frame().controller; }
    // Points the controller somewhere new, so the arm model moves the hand.
    void Turn(float pitch, float yaw) {
        Controller().orientation = Engine::Quat::Euler(pitch, yaw, 0.0f);
        // The frames let the new orientation pass through the input's pose to both hands before a
        // test reads them.
        world.RunFrames(3);
    }
    // Looks the hand up through the scene manager's settings on each call. It dereferences both
    // the hand and its component, so the track must be loaded.
    CorvaneHandController& HandOf(bool right) const {
        const auto& settings = *track.manager->qdCorvaneSceneManager;
        const Engine::GameObject* hand = (right ? settings.rightHandController : settings.leftHandController).Get();
        return *hand->GetComponent<CorvaneHandController>();
    }
    // The preferred hand follows `pose`, the other shows it mirrored, lowered to the elbow.
    void ExpectFollowing(bool rightHanded, const QuorvexVR::Application::Input::Providers::TransformValues& pose) {
        const Engine::Vector3 p = pose.Position.Current();
        const Engine::Transform& own = HandOf(rightHanded).GetTransform();
        const Engine::Transform& mirrored = HandOf(!rightHanded).GetTransform();
        ExpectNear(own.LocalPosition(), p);
        // elbowY is read from the mirroring hand, since it is that hand's own setting.
        ExpectNear(mirrored.LocalPosition(), Engine::Vector3(-p.x, HandOf(!rightHanded).elbowY - p.y, p.z));
        EXPECT_TRUE(Engine::Quat::SameRotation(mirrored.LocalRotation(), pose.Rotation.Current()));
    }
};

// The same fixture for a left-handed player: the left hand follows and the right one mirrors.
class CarHandsLeftHanded : public CarHands {
protected:
    CarHandsLeftHanded() : CarHands(Engine::ControllerHandedness::Left) {}
};

TEST_F(CarHands, TheRightHandFollowsTheControllerAndTheLeftMirrorsIt) {
    // EnableUnSupportedHand is true on the hand that has no controller of its own, which is the
    // mirroring one.
    EXPECT_FALSE(HandOf(true).EnableUnSupportedHand());
    EXPECT_TRUE(HandOf(false).EnableUnSupportedHand());
    // Compared by address: the left hand must read the very input that drives the right hand, not
    // one with equal values.
    EXPECT_EQ(HandOf(false).ActiveInputTransform(), &Input<Controls::RightHandTransform>());
    Turn(20.0f, 30.0f);
    ExpectFollowing(true, Input<Controls::RightHandTransform>().UpdateValues);
    EXPECT_FALSE(Engine::Log::Contains("did not initialize"));
}

TEST_F(CarHandsLeftHanded, TheLeftHandFollowsTheControllerAndTheRightMirrorsIt) {
    EXPECT_TRUE(HandOf(true).EnableUnSupportedHand());
    EXPECT_FALSE(HandOf(false).EnableUnSupportedHand());
    Turn(20.0f, -30.0f);
    ExpectFollowing(false, Input<Controls::LeftHandTransform>().UpdateValues);
}

TEST_F(CarHands, TheMirrorSwitchedOffAndOnAgainFollowsTheOtherHandAgainInEitherUpdateMode) {
    CorvaneHandController& mirror = HandOf(false);
    // The frames pass runs first and leaves the mirror on, so the physics pass also covers a
    // change of mode on a mirror that was already in use.
    for (const bool physics : {false, true}) {
        SCOPED_TRACE(physics ? "physics steps" : "frames");
        mirror.SetEnableUnSupportedHand(false);
        EXPECT_FALSE(mirror.EnableUnSupportedHand());
        // Taken after the switch-off, so the check below shows that a turn of the controller no
        // longer moves this hand.
        const Engine::Vector3 held = mirror.GetTransform().LocalPosition();
        Turn(physics ? -15.0f : 25.0f, 40.0f);
        ExpectNear(mirror.GetTransform().LocalPosition(), held);

        // The mode is changed while the mirror is off, so switching it on is what has to bring the
        // new mode into effect.
        mirror.usePhysicsTick = physics;
        mirror.SetEnableUnSupportedHand(true);
        // Turns to a different pose than the one made while the mirror was off; a mirror that
        // stayed detached would still show its old place and fail.
        Turn(physics ? 10.0f : -20.0f, -35.0f);
        const Pose& right = Input<Controls::RightHandTransform>();
        // The input keeps separate values for frames and for physics steps, and the mirror is
        // compared with the set its mode reads.
        ExpectFollowing(true, physics ? right.FixedUpdateValues : right.UpdateValues);
    }
    // Deactivated, the hand lets go of the other hand's pose; activated, it takes it again.
    mirror.GetGameObject().SetActive(false);
    // The flag drops by deactivation alone and returns by activation alone; the test does not call
    // the setter in between.
    EXPECT_FALSE(mirror.EnableUnSupportedHand());
    mirror.GetGameObject().SetActive(true);
    EXPECT_TRUE(mirror.EnableUnSupportedHand());
}

TEST_F(CarHands, TheControllerModelFollowsItsTrackedDevice) {
    struct Case {
        CorvaneMotionController::TrackedDevice device;
        const char* name;
    };
    for (const Case& c : {Case{CorvaneMotionController::TrackedDevice::RightHand, "right hand"},
                          Case{CorvaneMotionController::TrackedDevice::Head, "head"}}) {
        SCOPED_TRACE(c.name);
        // The device is switched on the live model, so it must be picked up without reloading the
        // track.
        track.controllerModel->device = c.device;
        // The head and the controller get different rotations in both cases, so a model following
        // the wrong device would fail the comparison.
        world.GetSubsystem<Engine::InputSystem>().Frame().headRotation = Engine::Quat::Euler(10.0f, 25.0f, 0.0f);
        Turn(-10.0f, 20.0f);
        // The two inputs are different types, and the conditional needs a common one, so both are
        // cast to their shared base.
        const Pose& pose = c.device == CorvaneMotionController::TrackedDevice::Head
                               ? static_cast<const Pose&>(Input<Controls::HeadTransform>())
                               : static_cast<const Pose&>(Input<Controls::RightHandTransform>());
        ExpectNear(track.controllerModel->GetTransform().LocalPosition(), pose.UpdateValues.Position.Current());
        EXPECT_TRUE(Engine::Quat::SameRotation(track.controllerModel->GetTransform().LocalRotation(),
                                               pose.UpdateValues.Rotation.Current()));
    }
    // The head's input passes on the headset's rotation as it is, without an arm model in between.
    EXPECT_TRUE(Engine::Quat::SameRotation(Input<Controls::HeadTransform>().UpdateValues.Rotation.Current(),
                                           Engine::Quat::Euler(10.0f, 25.0f, 0.0f)));
}

}  // namespace
}  // namespace CorvaneTest
