// The runner through the level as the game runs it: the bias's ramp and clamp, hits, the boost and
// its cool-down, arm pumping with the mirrored spare hand, slow motion with its pause rules, wall
// running from the head and floor alignment.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/time/VelmoraClockController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/timecontrol/GlobalClock.h"
#include "episodes/zephran/FloorAlignment.h"
#include "episodes/zephran/WallRunning.h"
#include "episodes/zephran/ZephranHands.h"
#include "framework/app/TimeManager.h"
#include "framework/save/PreferencesManager.h"
#include "tests/episodes/zephran/support/ZephranWorld.h"

namespace ZephranTest {
namespace {

using Engine::Vector3;

class RunnerTest : public ZephranWorld {
protected:
    RunnerTest() {
        tuning.rival = false;
        tuning.obstacles = false;
    }
    Engine::GlobalClock* LevelClock() const {
        auto* clocks = dynamic_cast<Common::Time::VelmoraClockController*>(app->TimeManager()->Controller());
        return clocks ? clocks->LevelClock() : nullptr;
    }
    float Bias() const { return Path().VelocityBias(); }
    // Swings the controller up and down, pitch ±60 degrees at 2.5 Hz, for `frames` frames.
    void Pump(int frames) {
        for (int i = 0; i < frames; ++i, ++pumpFrame) {
            const double t = static_cast<double>(pumpFrame) / 60.0;
            Hold().controller.orientation = Engine::Quat::Euler(60.0f * static_cast<float>(std::sin(2.0 * Engine::Mathf::Pi * 2.5 * t)), 0.0f, 0.0f);
            world.Step();
        }
    }
    void Press(bool down) {
        Hold().controller.isTouching = down;
        Hold().controller.clickButtonState = down;
        world.Step();
    }
    int pumpFrame = 0;
};

TEST_F(RunnerTest, TheBiasRampsBackToItsBaseWithoutPassingItAndHitsOnlySlowAFastRunner) {
    ASSERT_TRUE(ReachZephran());
    // From a standing start, 0.002 a step up to the base, and there it stays.
    RunPhysicsSteps(15);
    EXPECT_FLOAT_EQ(Bias(), 0.02f);
    Path().SetVelocityBias(0.019f);
    RunPhysicsSteps(1);
    EXPECT_FLOAT_EQ(Bias(), 0.02f);

    // 0.012 less 0.005 is 0.007; at or below 0.01 a further hit changes nothing.
    Path().SetVelocityBias(0.012f);
    Runner().ObjectHit(0.005f);
    EXPECT_FLOAT_EQ(Bias(), 0.007f);
    Runner().ObjectHit(0.005f);
    EXPECT_FLOAT_EQ(Bias(), 0.007f);
    std::vector<float> ramp;
    for (int i = 0; i < 7; ++i) {
        RunPhysicsSteps(1);
        ramp.push_back(Bias());
    }
    const float expected[] = {0.009f, 0.011f, 0.013f, 0.015f, 0.017f, 0.019f, 0.02f};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(ramp[static_cast<std::size_t>(i)], expected[i], 1e-6f) << i;
}

TEST_F(RunnerTest, ABoostFollowsItsCurveOneValuePerStepThenCoolsDown) {
    // 0.03 rising to 0.04 over half a second.
    adjust = [](ZephranScene::Level& l) { l.runner->boostCurve = Engine::AnimationCurve::Linear(0.0f, 0.03f, 0.5f, 0.04f); };
    ASSERT_TRUE(ReachZephran());
    int started = 0, cooling = 0, cooled = 0;
    Runner().boostActivated.AddListener([&] { ++started; });
    Runner().cooldownStarted.AddListener([&] { ++cooling; });
    Runner().cooldownFinished.AddListener([&] { ++cooled; });
    Runner().ActivateBoost();
    EXPECT_EQ(started, 1);
    std::vector<float> applied;
    while (Runner().Boosting() && applied.size() < 40) {
        RunPhysicsSteps(1);
        applied.push_back(Bias());
    }
    // The curve at 0, 0.02, ... up to the last step not beyond 0.5 s: 25 or 26 values as the sum
    // of the steps rounds; the boost's end starts the cool-down.
    ASSERT_GE(applied.size(), 25u);
    ASSERT_LE(applied.size(), 26u);
    for (std::size_t k = 0; k + 1 < applied.size(); ++k)
        EXPECT_NEAR(applied[k], 0.03f + 0.02f * static_cast<float>(k) * 0.02f, 2e-5f) << k;
    EXPECT_EQ(cooling, 1);
    EXPECT_TRUE(Runner().CoolingDown());
    RunPhysicsSteps(1);
    EXPECT_FLOAT_EQ(Bias(), 0.02f);

    // No boost while cooling down; one second of the runner's time later, free again.
    Runner().ActivateBoost();
    EXPECT_EQ(started, 1);
    ASSERT_TRUE(RunLevelSeconds(0.9));
    EXPECT_EQ(cooled, 0);
    ASSERT_TRUE(RunLevelSeconds(0.15));
    EXPECT_EQ(cooled, 1);
    EXPECT_FALSE(Runner().CoolingDown());
}

TEST_F(RunnerTest, PumpingOneArmBoostsThroughTheMirroredSpareHandButNotWhenItMayNot) {
    ASSERT_TRUE(ReachZephran());
    Zephran::ZephranHands& right = *Runner().rightHand;
    Zephran::ZephranHands& left = *Runner().leftHand;
    // One controller: the left hand mirrors the right one across the body and below it.
    EXPECT_FALSE(right.EnableUnSupportedHand());
    EXPECT_TRUE(left.EnableUnSupportedHand());
    Pump(10);
    const Vector3 r = right.GetTransform().LocalPosition();
    const Vector3 l = left.GetTransform().LocalPosition();
    EXPECT_NEAR(l.x, -r.x, 1e-5f);
    EXPECT_NEAR(l.y, -0.7f - r.y, 1e-5f);
    EXPECT_NEAR(l.z, r.z, 1e-5f);

    // Paused, pumping starts nothing; in play a boost comes within a window or two.
    Manager().SetIsPaused(true);
    Pump(60);
    EXPECT_FALSE(Runner().Boosting());
    Manager().SetIsPaused(false);
    int started = 0;
    Runner().boostActivated.AddListener([&] { ++started; });
    Pump(60);
    EXPECT_EQ(started, 1);
    EXPECT_GT(right.DeltaForce() + left.DeltaForce(), 0.0f);

    // Holding a touchpad ends the boost (the cool-down starts), and in slow motion pumping starts
    // no boost even after the cool-down.
    Press(true);
    EXPECT_TRUE(Runner().BulletTimeActive());
    EXPECT_FALSE(Runner().Boosting());
    EXPECT_TRUE(Runner().CoolingDown());
    Pump(200);
    EXPECT_EQ(started, 1);
    Press(false);
    Pump(30);
    EXPECT_EQ(started, 2);
}

TEST_F(RunnerTest, SlowMotionEasesTheLevelClockAndAReleaseDuringAPauseEndsItOnResume) {
    ASSERT_TRUE(ReachZephran());
    Engine::GlobalClock* level = LevelClock();
    ASSERT_NE(level, nullptr);
    int on = 0, off = 0;
    Runner().bulletTimeActivated.AddListener([&] { ++on; });
    Runner().bulletTimeDeactivated.AddListener([&] { ++off; });
    Press(true);
    EXPECT_EQ(on, 1);
    EXPECT_FLOAT_EQ(level->EaseTarget(), 0.5f);
    // Steady easing: half a unit of change at 0.25 s a unit takes an eighth of a second.
    world.RunFrames(9);
    EXPECT_FLOAT_EQ(level->LocalTimeScale(), 0.5f);

    // Let go while the pause menu is open: nothing then, slow motion ends once play resumes.
    Manager().SetIsPaused(true);
    Press(false);
    EXPECT_TRUE(Runner().BulletTimeActive());
    Manager().SetIsPaused(false);
    EXPECT_FALSE(Runner().BulletTimeActive());
    EXPECT_EQ(off, 1);
    world.RunFrames(9);
    EXPECT_FLOAT_EQ(level->LocalTimeScale(), 1.0f);

    // Quitting in slow motion leaves the level clock at its normal pace for the scenes after.
    Press(true);
    world.RunFrames(9);
    Manager().GameQuit();
    EXPECT_FLOAT_EQ(level->LocalTimeScale(), 1.0f);
}

TEST_F(RunnerTest, WallRunningTurnsASteadyStepPastEachDeadZone) {
    ASSERT_TRUE(ReachZephran());
    Zephran::WallRunning& wall = *Runner().wallRunningComponent;
    struct Case {
        const char* what;
        float yaw, roll, headX;
        bool invertYaw, invertRoll;
        float turn;
    };
    const Case cases[] = {
        {"roll 4.9: inside", 0, 4.9f, 0, false, false, 0.0f},
        {"roll 6", 0, 6.0f, 0, false, false, 2.5f},
        {"roll 40: the same step", 0, 40.0f, 0, false, false, 2.5f},
        {"roll -30 inverted", 0, -30.0f, 0, false, true, 2.5f},
        {"yaw 14: inside", 14.0f, 0, 0, false, false, 0.0f},
        {"yaw 30", 30.0f, 0, 0, false, false, 7.5f},
        {"yaw 30 inverted", 30.0f, 0, 0, true, false, -7.5f},
        {"yaw -30 and roll 6", -30.0f, 6.0f, 0, false, false, -5.0f},
        {"a step 1.5 to the side: inside", 0, 0, 1.5f, false, false, 0.0f},
        {"a step 2.5 to the side: in full", 0, 0, 2.5f, false, false, 12.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wall.SetInvertYaw(c.invertYaw);
        wall.SetInvertRoll(c.invertRoll);
        Hold().headRotation = Engine::Quat::Euler(0.0f, c.yaw, c.roll);
        Hold().headPosition = Vector3(c.headX, 0.0f, 0.0f);
        RunPhysicsSteps(2);
        EXPECT_NEAR(wall.accumulatedRotation, c.turn, 1e-4f);
        const Engine::Quaternion before = wall.GetTransform().LocalRotation();
        RunPhysicsSteps(1);
        const Engine::Quaternion after = wall.GetTransform().LocalRotation();
        if (c.turn == 0.0f) EXPECT_TRUE(Engine::Quat::SameRotation(before, after));
        // Eased a fifth of the way (0.02 s times 10) toward the turned rotation.
        else EXPECT_NEAR(Engine::Mathf::DeltaAngle(Engine::Quat::EulerAngles(before).z, Engine::Quat::EulerAngles(after).z), c.turn * 0.2f, 0.02f);
    }
}

TEST_F(RunnerTest, TheBriefingsInvertTogglesReachTheWallRunningAtTheCountdown) {
    app->PreferencesManager()->GetPreference<bool>("Zephran.InvertedYaw", false).SetValue(true);
    ASSERT_TRUE(ReachZephran());
    EXPECT_TRUE(Runner().InvertYaw());
    EXPECT_FALSE(Runner().InvertRoll());
    EXPECT_TRUE(Manager().InvertYaw());
    // Looking right now turns the rig the way looking left did.
    Hold().headRotation = Engine::Quat::Euler(0.0f, 30.0f, 0.0f);
    RunPhysicsSteps(2);
    EXPECT_NEAR(Runner().wallRunningComponent->accumulatedRotation, -7.5f, 1e-4f);
}

TEST_F(RunnerTest, TheRigRidesTheTubeWallAndEasesBackFromALostFloor) {
    ASSERT_TRUE(ReachZephran());
    Zephran::FloorAlignment& floor = *Runner().floorAlignmentComponent;
    ASSERT_TRUE(floor.Offset.has_value());
    EXPECT_EQ(*floor.Offset, 1.5f);
    // Turned a quarter round, the floor found is the side wall 4 below the rig: 2.5 below it.
    Runner().wallRunningComponent->GetTransform().SetLocalRotation(Engine::Quat::Euler(0.0f, 0.0f, 90.0f));
    RunPhysicsSteps(200);
    EXPECT_NEAR(floor.GetTransform().LocalPosition().y, -2.5f, 0.01f);
    EXPECT_NEAR(std::abs(floor.GetTransform().Position().x), 2.5f, 0.01f);

    // Beyond the tube's mouth there is no floor: back to the parent's origin, said every step.
    Path().Pause();
    Runner().GetTransform().SetPosition(Vector3(0.0f, 0.0f, -50.0f));
    Engine::Log::Clear();
    RunPhysicsSteps(3);
    EXPECT_EQ(Engine::Log::Count("Lost Floor"), 3u);
    EXPECT_EQ(floor.GetTransform().LocalPosition(), Vector3(0.0f));
    // Found again, it eases from there: 2.5 times 0.04 in the first step.
    Runner().GetTransform().SetPosition(Vector3(0.0f, 0.0f, 50.0f));
    RunPhysicsSteps(1);
    EXPECT_NEAR(floor.GetTransform().LocalPosition().y, -0.1f, 1e-4f);
}

}  // namespace
}  // namespace ZephranTest
