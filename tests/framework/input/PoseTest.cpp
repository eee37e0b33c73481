// Pose values of the head and hands each frame and physics step, and haptic mixing.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/input/Providers/HapticInput.h"
#include "framework/input/Providers/InputTransform.h"
#include "tests/framework/input/support/InputFixture.h"

namespace InputTest {
namespace {

using In::Providers::InputTransform;
using In::Providers::TransformValues;

::testing::AssertionResult VectorNear(const Engine::Vector3& actual, const Engine::Vector3& expected, float tolerance = 1e-4f) {
    if (Engine::Vector::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
                                         << ", " << expected.y << ", " << expected.z << ")";
}

// Copies of every record a pose control published, with the frame it came in.
struct PoseLog {
    struct Entry {
        std::uint64_t frame;
        Engine::Vector3 position, velocity, acceleration, angularVelocity, angularAcceleration;
    };
    std::vector<Entry> entries;
    void Record(TransformValues& v) {
        entries.push_back({Engine::Time::FrameCount(), v.Position.Current(), v.Velocity.Current(), v.Acceleration.Current(),
                           v.AngularVelocity.Current(), v.AngularAcceleration.Current()});
    }
    void Listen(InputTransform& pose, bool physics = false) {
        auto& event = physics ? pose.FixedUpdated : pose.Updated;
        event += InputTransform::ChangedDelegate::Bind<&PoseLog::Record>(this);
    }
};

class PoseTest : public InputFixture {
protected:
    PoseLog head, right, left;
    void ListenAll(bool physics = false) {
        head.Listen(Get<Controls::HeadTransform>(), physics);
        right.Listen(Get<Controls::RightHandTransform>(), physics);
        left.Listen(Get<Controls::LeftHandTransform>(), physics);
    }
};

TEST_F(PoseTest, TheHeadPublishesEveryFrameAndAHandOnlyWhileConnected) {
    ListenAll();
    Frames(3);
    Connect();
    Frames(2);
    EXPECT_EQ(head.entries.size(), 5u);
    ASSERT_EQ(right.entries.size(), 2u);
    EXPECT_EQ(right.entries[0].frame, 4u);
    EXPECT_TRUE(left.entries.empty());
    // The first fill measures from the origin.
    EXPECT_TRUE(VectorNear(right.entries[0].position, {0.195f, -0.5f, 0.305f}));
    EXPECT_TRUE(VectorNear(right.entries[0].velocity, Engine::Vector3(0.195f, -0.5f, 0.305f) * 64.0f, 1e-2f));
}

TEST_F(PoseTest, AZeroFrameTimePublishesNothingAndLogsOncePerFilledPose) {
    ListenAll();
    Connect();
    Frames(2);
    const auto before = head.entries.size() + right.entries.size();
    world.Step(0.0);
    EXPECT_EQ(head.entries.size() + right.entries.size(), before);
    EXPECT_EQ(Engine::Log::Count("Invalid delta time"), 2u);  // head and right hand; the left is not connected
    // The record is as it was: the next frame's velocity is measured from the same pose, so zero.
    Frames(1);
    EXPECT_TRUE(VectorNear(right.entries.back().velocity, Engine::Vector3(0.0f)));
}

TEST_F(PoseTest, AStillPoseGivesZeroVelocityAndAcceleration) {
    ListenAll();
    Connect();
    Frames(3);
    ASSERT_EQ(right.entries.size(), 3u);
    EXPECT_TRUE(VectorNear(right.entries[2].velocity, Engine::Vector3(0.0f)));
    EXPECT_TRUE(VectorNear(right.entries[2].acceleration, Engine::Vector3(0.0f)));
    EXPECT_TRUE(VectorNear(right.entries[2].angularVelocity, Engine::Vector3(0.0f)));
}

TEST_F(PoseTest, ASteadyTurnGivesItsAngularVelocityAndNoAngularAcceleration) {
    // The head turns a quarter to the right in one second: 90 degrees a second about the vertical.
    ListenAll();
    Play("look 1 0 0 1\nhold 1\n");
    Frames(40);
    ASSERT_EQ(head.entries.size(), 40u);
    for (std::size_t i = 5; i < 40; ++i) {
        EXPECT_TRUE(VectorNear(head.entries[i].angularVelocity, {0.0f, 1.5708f, 0.0f}, 2e-3f)) << "frame " << i + 1;
        EXPECT_TRUE(VectorNear(head.entries[i].angularAcceleration, Engine::Vector3(0.0f), 0.2f)) << "frame " << i + 1;
    }
}

TEST_F(PoseTest, AHandTurningWithTheControllerReportsItsVelocities) {
    // The controller yaws right at 90 degrees a second; the hand swings round the shoulder.
    ListenAll();
    Play("connect\nhold 0.0625\naim 1 0 0 1\n");
    Frames(40);
    ASSERT_GE(right.entries.size(), 35u);
    const auto& e = right.entries[30];
    EXPECT_NEAR(e.angularVelocity.y, 1.5708f, 2e-3f);
    EXPECT_GT(Engine::Vector::Magnitude(e.velocity), 0.1f);
}


class PhysicsPoseTest : public InputFixture {
protected:
    PhysicsPoseTest() : InputFixture(Frames64(1.0 / 128.0)) {}
};

TEST_F(PhysicsPoseTest, TheSecondPhysicsStepOfAFrameRepeatsTheArmPose) {
    PoseLog right;
    right.Listen(Get<Controls::RightHandTransform>(), true);
    Play("connect\nhold 0.0625\naim 1 1 1 1\n");
    Frames(20);
    // Two steps per frame; physics steps run before the frame's own update, so the first step of a
    // frame sees the previous frame's arm pose and the second repeats it.
    ASSERT_GE(right.entries.size(), 20u);
    bool sawMotion = false;
    for (std::size_t i = 1; i < right.entries.size(); ++i) {
        if (right.entries[i].frame != right.entries[i - 1].frame) continue;
        EXPECT_TRUE(VectorNear(right.entries[i].velocity, Engine::Vector3(0.0f))) << "step " << i;
        if (Engine::Vector::Magnitude(right.entries[i - 1].velocity) > 0.01f) sawMotion = true;
    }
    EXPECT_TRUE(sawMotion);
    EXPECT_EQ(Engine::Log::Count("Invalid delta time"), 0u);
}

class HapticTest : public InputFixture {};

TEST_F(HapticTest, APulseOnThisHeadsetChangesNothing) {
    auto& haptic = Get<Controls::HapticA>();
    haptic.Pulse(0.5f, 0.8f);
    Get<Controls::HapticB>().Pulse(0.5f, 0.8f);
    Frames(2);
    EXPECT_EQ(haptic.ClipCount(), 0u);
    EXPECT_EQ(haptic.ClampedStrength(), 0.0f);
}

TEST_F(HapticTest, AnActiveControlMixesPulsesIntoAClampedStrength) {
    // A control switched on by hand runs as a vibrating headset's would; frames are 1/64 s.
    auto& haptic = Get<Controls::HapticA>();
    haptic.SetInputActive(true);
    auto frame = [&] {
        world.Step();
        haptic.OnUpdate();  // the provider does not update controls that were inactive at set-up
    };
    haptic.Pulse(0.1f, 0.7f);
    haptic.Pulse(0.2f, 0.6f);
    EXPECT_EQ(haptic.ClampedStrength(), 1.0f);
    for (int i = 0; i < 7; ++i) frame();  // 0.109 s: the 0.7 clip has expired
    EXPECT_FLOAT_EQ(haptic.ClampedStrength(), 0.6f);
    EXPECT_EQ(haptic.ClipCount(), 1u);
    for (int i = 0; i < 7; ++i) frame();
    EXPECT_EQ(haptic.ClampedStrength(), 0.0f);
    EXPECT_EQ(haptic.ClipCount(), 0u);
    EXPECT_EQ(haptic.OnUpdateAction.Count(), 1u);  // back to the do-nothing action

    // Three pulses summing to 1.8: when the short one expires the rest still sum above 1.
    haptic.Pulse(0.5f, 0.7f);
    haptic.Pulse(0.5f, 0.6f);
    haptic.Pulse(0.05f, 0.5f);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(haptic.ClipCount(), 2u);
    EXPECT_EQ(haptic.ClampedStrength(), 1.0f);
}

}  // namespace
}  // namespace InputTest
