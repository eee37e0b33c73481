// The small scene helpers: event lists by animation event and by headset, rotation following,
// re-seating, delayed deactivation and the simple motions.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/AnimationEvent.h"
#include "common/FaceCamera.h"
#include "common/FollowRotation.h"
#include "common/GenericEvent.h"
#include "common/MoveObject.h"
#include "common/ObjectScaler.h"
#include "common/ObjectSelfDestroyer.h"
#include "common/PlatformActivator.h"
#include "common/Rotate.h"
#include "common/Rotate_Animation.h"
#include "common/Rotator.h"
#include "common/scripts/DelaySetActive.h"
#include "framework/input/InputManager.h"
#include "tests/common/support/EffectFixture.h"

namespace CommonTest {
namespace {

using Common::FaceCamera;
using Common::ObjectScaler;
using Common::ObjectSelfDestroyer;
using Common::Rotate;
using Common::Rotate_Animation;
using Common::Rotator;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;
using QuorvexVR::Application::TargetHeadset;

using SceneHelpers = EffectTest;

// The result is in degrees, so the tests can compare it directly with the angles they pass to
// Euler.
float AngleBetween(const Quaternion& a, const Quaternion& b) { return Engine::Quat::Angle(a, b); }

TEST_F(SceneHelpers, AnAnimationEventFiresEveryEntryWithExactlyItsIdInListOrder) {
    GameObject& o = world.CreateGameObject("Door");
    auto& events = o.AddComponent<Common::AnimationEvent>();
    std::vector<std::string> fired;
    for (const char* id : {"Open", "open", "Close", "Open"}) {
        Common::AnimationEvent::FinishedEvent entry;
        entry.EventID = id;
        // The size is read before the entry is added, so it equals the index the entry will get.
        // The labels become Open0, open1, Close2 and Open3, which lets the check below tell the
        // two "Open" entries apart and see their order.
        const std::string label = std::string(id) + std::to_string(events.events.size());
        // The label is captured by value because it is gone when the loop moves on, while the
        // listener is called later. The list is captured by reference and outlives the calls.
        entry.Event.AddListener([&fired, label] { fired.push_back(label); });
        events.events.push_back(std::move(entry));
    }
    // The entry "open" differs only in case and must stay silent, so the ids are compared exactly.
    events.AnimationEventCall("Open");
    EXPECT_EQ(fired, (std::vector<std::string>{"Open0", "Open3"}));
    fired.clear();
    events.AnimationEventCall("Missing");
    EXPECT_TRUE(fired.empty());

    auto& generic = o.AddComponent<Common::GenericEvent>();
    int count = 0;
    generic.sceneEvent.AddListener([&] { ++count; });
    generic.FireEvent();
    generic.FireEvent();
    EXPECT_EQ(count, 2);
}

TEST_F(SceneHelpers, APlatformActivatorFiresEveryEntryOfTheHeadsetOnceFromItsHooks) {
    // The activator learns the headset through this application object, so it has to exist, with
    // its input manager set, before the first activator is activated.
    GameObject& appObject = Untimed("ApplicationManager");
    auto& application = appObject.AddComponent<QuorvexVR::Application::ApplicationManager>();
    application.SetManager(std::make_unique<QuorvexVR::Application::Input::InputManager>());
    const TargetHeadset headset = application.InputManager()->Headset();

    struct Case {
        bool onAwake, onStart;
        int afterCreate, afterBegin;
    };
    // With both flags on, the count stays at 2, one for each matching entry, and does not become
    // 4: the second hook must not fire what the first one already fired.
    for (const Case c : {Case{true, false, 2, 2}, Case{false, true, 0, 2}, Case{true, true, 2, 2},
                         Case{false, false, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.onAwake) + std::to_string(c.onStart));
        int fired = 0;
        int otherFired = 0;
        GameObject& o = Untimed("Platform");
        auto& activator = o.AddComponent<Common::PlatformActivator>();
        activator.onAwake = c.onAwake;
        activator.onStart = c.onStart;
        // Two entries for the current headset stand around one for another platform, so the
        // activator must neither stop at the first match nor fire the one in between. This relies
        // on Headset() giving something other than OculusRift.
        for (TargetHeadset platform : {headset, TargetHeadset::OculusRift, headset}) {
            Common::PlatformActivation entry;
            entry.Platform = platform;
            if (platform == headset)
                entry.Event.AddListener([&] { ++fired; });
            else
                entry.Event.AddListener([&] { ++otherFired; });
            activator.platformActivationEvents.push_back(std::move(entry));
        }
        // The first count is read before any frame has run, which separates the awake hook from
        // the start hook. With only onStart set it is still 0 here and becomes 2 after the frames
        // below.
        o.SetActive(true);
        EXPECT_EQ(fired, c.afterCreate);
        world.RunFrames(2);
        EXPECT_EQ(fired, c.afterBegin);
        activator.ActivatePlatform();
        EXPECT_EQ(fired, c.afterBegin + 2) << "a scene call fires again";
        EXPECT_EQ(otherFired, 0);
        EXPECT_EQ(activator.currentPlatform, headset);
        // The listeners refer to this round's counters, so the object is taken down before those
        // go out of scope.
        world.Destroy(o);
        world.Step();
    }
}

// No application object is created here, so there is no headset to match. The entry would
// otherwise be a candidate, and its listener shows that nothing was fired as a fallback.
TEST_F(SceneHelpers, APlatformActivatorWithoutAnApplicationObjectSaysSoAndFiresNothing) {
    GameObject& o = Untimed("Platform");
    auto& activator = o.AddComponent<Common::PlatformActivator>();
    activator.onAwake = true;
    int fired = 0;
    Common::PlatformActivation entry;
    entry.Event.AddListener([&] { ++fired; });
    activator.platformActivationEvents.push_back(std::move(entry));
    o.SetActive(true);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(Engine::Log::Contains("PlatformActivator on Platform found no input manager to tell the headset"));
}

TEST_F(SceneHelpers, FollowingRotationTurnsTowardsTheTargetAndStopsWhenDisabled) {
    GameObject& target = world.CreateGameObject("Head");
    target.GetTransform().SetRotation(Engine::Quat::Euler(0.0f, 90.0f, 0.0f));
    GameObject& o = Untimed("Panel");
    auto& follow = o.AddComponent<Common::FollowRotation>();
    follow.objectToFollow.Reset(&target);
    o.SetActive(true);
    // Each frame closes dt x 5 of the remaining angle: 90 x (1 - 1/12)^n after n frames.
    world.RunFrames(11);
    const float remaining = AngleBetween(o.GetTransform().Rotation(), target.GetTransform().Rotation());
    // The formula gives about 34.6 degrees after eleven frames, so the half degree allowed is
    // enough to notice a wrong speed or a missed frame.
    EXPECT_NEAR(remaining, 90.0f * std::pow(1.0f - 5.0f / 60.0f, 11.0f), 0.5f);

    follow.SetEnabled(false);
    const Quaternion held = o.GetTransform().Rotation();
    world.RunFrames(10);
    EXPECT_EQ(o.GetTransform().Rotation(), held);
    EXPECT_FALSE(follow.IsFollowing());
    follow.SetEnabled(true);
    // Starting is asked for again on top of the enabling. A second routine would turn the object
    // twice in each frame and so follow too fast, which is why the count has to stay at 1.
    follow.StartFollowing();
    EXPECT_EQ(o.GetComponent<Common::FollowRotation>()->RunningRoutineCount(), 1u) << "one follow routine";
    // After 120 more frames a factor of (11/12)^120 is left, about 0.00003, so the remaining angle
    // is far below the tenth of a degree allowed.
    world.RunFrames(120);
    EXPECT_LT(AngleBetween(o.GetTransform().Rotation(), target.GetTransform().Rotation()), 0.1f);
}

TEST_F(SceneHelpers, RepositioningSeatsTheObjectOnTheTargetAtTheFocusedChildsHeight) {
    GameObject& rig = world.CreateGameObject("Rig");
    rig.GetTransform().SetPosition({1, 0, 1});
    GameObject& head = rig.CreateChild("Head");
    head.GetTransform().SetLocalPosition({0.2f, 1.7f, 0.0f});
    GameObject& hand = rig.CreateChild("Hand");
    // The hand is tilted so that the last check has something to see: repositioning has to
    // straighten the objects listed in childObjects.
    hand.GetTransform().SetRotation(Engine::Quat::Euler(30, 0, 0));
    GameObject& seat = world.CreateGameObject("Seat");
    seat.GetTransform().SetPosition({5, 2, -3});
    seat.GetTransform().SetRotation(Engine::Quat::Euler(0, 180, 0));
    auto& mover = world.CreateGameObject("Mover").AddComponent<Common::MoveObject>();
    mover.objectToMove.Reset(&rig);
    mover.targetTransform.Reset(&seat);
    mover.childObjects = {&hand};

    // The first call has no focused child, so the rig lands exactly on the seat. The second call,
    // with the head set, gives the height to compare with it.
    mover.RepositionObject();
    EXPECT_EQ(rig.GetTransform().Position(), Vector3(5, 2, -3));
    mover.focusedChild.Reset(&head);
    mover.RepositionObject();
    const Vector3 at = rig.GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 5.0f);
    // The seat's height 2 plus the head's local height 1.7 gives 3.7. The head's sideways 0.2 is
    // not used, so x stays at the seat's 5.
    EXPECT_NEAR(at.y, 3.7f, 1e-5f);
    EXPECT_FLOAT_EQ(at.z, -3.0f);
    EXPECT_LT(AngleBetween(rig.GetTransform().Rotation(), seat.GetTransform().Rotation()), 1e-3f);
    // This is the hand's world rotation. It has to be the identity even though the rig above it
    // has just been turned by 180 degrees.
    EXPECT_LT(AngleBetween(hand.GetTransform().Rotation(), Engine::Quat::Identity()), 1e-3f);
}

TEST_F(SceneHelpers, DelayedDeactivationOnlyEverDeactivatesAfterEngineSeconds) {
    GameObject& o = world.CreateGameObject("Popup");
    auto& delay = o.AddComponent<Common::Scripts::DelaySetActive>();
    // Despite its name, the argument is a delay in seconds and not an on or off flag. After 25
    // frames about 0.42 s have passed and the object is still active; after 35 it is about 0.58 s
    // and the object is off.
    delay.SetActive(0.5f);
    world.RunFrames(25);
    EXPECT_TRUE(o.ActiveSelf());
    world.RunFrames(10);
    EXPECT_FALSE(o.ActiveSelf());
}

TEST_F(SceneHelpers, MotionsTurnAndGrowAsTheirClocksSay) {
    GameObject& spinner = world.CreateGameObject("Spinner");
    spinner.AddComponent<Rotate>().speed = 30.0f;
    GameObject& tumbler = world.CreateGameObject("Tumbler");
    auto& tumble = tumbler.AddComponent<Rotate_Animation>();
    tumble.velocityX = 60;
    GameObject& timed = Timed("Rotator");
    timed.AddComponent<Rotator>().yRotation = 45.0f;
    timed.SetActive(true);
    GameObject& grower = Timed("Grower");
    grower.GetTransform().SetLocalScale(Vector3(1.0f));
    auto& scaler = grower.AddComponent<ObjectScaler>();
    scaler.xMaxScale = scaler.yMaxScale = scaler.zMaxScale = 2.0f;
    // The original scale differs from the scale of 1 the object really starts with, so the reset
    // at the end of the test shows which of the two is used.
    scaler.originalScale = Vector3(0.5f);
    grower.SetActive(true);

    StepTo(timed, 1.0);
    // The tolerances allow for one frame of motion. At 30 degrees a second a frame is 0.5 degrees,
    // at 60 it is 1.0 and at 45 it is 0.75.
    EXPECT_NEAR(spinner.GetTransform().EulerAngles().y, 30.0f, 0.6f);
    EXPECT_NEAR(tumbler.GetTransform().EulerAngles().x, 60.0f, 1.1f);
    EXPECT_NEAR(timed.GetTransform().EulerAngles().y, 45.0f, 0.8f);
    // An exponential approach: 1 + (1 - (1 - 1/60)^60) after one second.
    EXPECT_NEAR(grower.GetTransform().LocalScale().x, 2.0f - std::pow(1.0f - 1.0f / 60.0f, 60.0f), 0.02f);

    Pause();
    const Vector3 scale = grower.GetTransform().LocalScale();
    const float yaw = timed.GetTransform().EulerAngles().y;
    world.RunFrames(30);
    EXPECT_EQ(grower.GetTransform().LocalScale(), scale);
    EXPECT_FLOAT_EQ(timed.GetTransform().EulerAngles().y, yaw);
    // The pause stops the timelines but not engine time, so the 30 frames add 15 degrees to the 30
    // this spinner already had.
    EXPECT_NEAR(spinner.GetTransform().EulerAngles().y, 45.0f, 0.6f) << "engine time goes on";
    Resume();
    StepTo(grower, 10.0);
    EXPECT_NEAR(grower.GetTransform().LocalScale().x, 2.0f, 0.01f);
    grower.SetActive(false);
    EXPECT_EQ(grower.GetTransform().LocalScale(), Vector3(0.5f)) << "back to the scene's original scale";
}

TEST_F(SceneHelpers, AMotionWithoutItsTimelineSaysSoOnceAndStandsStill) {
    GameObject& rotator = Untimed("Rotator");
    rotator.AddComponent<Rotator>().yRotation = 45.0f;
    GameObject& grower = Untimed("Grower");
    grower.AddComponent<ObjectScaler>();
    rotator.SetActive(true);
    grower.SetActive(true);
    world.RunFrames(30);
    EXPECT_EQ(rotator.GetTransform().Rotation(), Engine::Quat::Identity());
    EXPECT_EQ(grower.GetTransform().LocalScale(), Vector3(1.0f));
    // The whole list is compared, so a repeated message would fail as well. The scaler's line
    // comes first although the rotator was activated first, which means it reports from an earlier
    // hook.
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error),
              (std::vector<std::string>{"Missing timeline on Grower", "Missing timeline"}));
}

TEST_F(SceneHelpers, FacingTheCameraLooksAtTheMainCamera) {
    // The camera stands on the x axis and the sign at the origin, so looking at it means a forward
    // direction of (1, 0, 0). No profile is needed for this.
    MainCamera(nullptr).GetTransform().SetPosition({10, 0, 0});
    GameObject& sign = world.CreateGameObject("Sign");
    sign.AddComponent<FaceCamera>();
    world.Step();
    const Vector3 forward = sign.GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
}

TEST_F(SceneHelpers, ASelfDestroyerGoesWhenItsFirstRequestFallsDue) {
    GameObject& o = world.CreateGameObject("Spark");
    o.AddComponent<ObjectSelfDestroyer>().delay = 0.5f;
    // The handle turns empty once the object is gone. The plain reference above must not be used
    // after that.
    Engine::Handle<GameObject> handle(&o);
    // The delay of 0.5 s is 30 frames, so the object must still be there after 29. The three
    // further frames leave some room for when exactly the request falls due.
    world.RunFrames(29);
    EXPECT_TRUE(handle);
    world.RunFrames(3);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace CommonTest
