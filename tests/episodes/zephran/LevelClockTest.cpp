// The running level's timed behaviour with the level's clock at half speed and stopped: the score
// passes, the hit-free multiplier's steps, the boost's cool-down, the rival's meander and the
// lightning strike follow their timelines; the pull-back after a reset volume, the hands' measuring
// windows, the floor alignment and the delayed scene events count on the engine's time and do not.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>

#include "engine/render/LineRenderer.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/zephran/EventDelay.h"
#include "episodes/zephran/SurgeController.h"
#include "episodes/zephran/FloorAlignment.h"
#include "episodes/zephran/ZephranHands.h"
#include "episodes/zephran/WallRunning.h"
#include "episodes/zephran/content/Course.h"
#include "episodes/zephran/vfx/LightningStrike.h"
#include "tests/common/support/LevelClockCase.h"
#include "tests/episodes/zephran/support/ZephranWorld.h"

namespace ZephranTest {
namespace {

using CommonTest::ClockSetting;
using CommonTest::ExpectTimedAt;
using CommonTest::Follows;
namespace Course = Zephran::Content::Course;

class RaceClock : public ZephranWorld {
public:
    using ZephranWorld::level;
    using ZephranWorld::levelScene;
    using ZephranWorld::Manager;
    using ZephranWorld::Path;
    using ZephranWorld::Rival;
    using ZephranWorld::PlaceRunner;
    using ZephranWorld::Hold;
    using ZephranWorld::Runner;
    using ZephranWorld::RunPhysicsSteps;
    using ZephranWorld::world;

    void Timed(const ClockSetting& s, Follows follows, double seconds, const std::function<void()>& start,
               const std::function<bool()>& done, double tolerance = 0.05) {
        ExpectTimedAt(world, s, follows, seconds, start, done, tolerance);
    }
    // An object of the level on the level's clock.
    Engine::GameObject& OnTheLevelClock(const char* name) {
        Engine::GameObject& object = levelScene->CreateGameObject(name);
        object.AddComponent<Engine::Timeline>().SetGlobalClockKey("Level");
        return object;
    }
};

using Case = CommonTest::ClockCase<RaceClock>;

const Case Cases[] = {
    {"PassiveScorePass",
     [](RaceClock& t, const ClockSetting& s) {
         float score = t.Manager().currentScore;
         auto passed = [&] {
             const bool more = t.Manager().currentScore > score;
             score = t.Manager().currentScore;
             return more;
         };
         ASSERT_TRUE(t.world.RunUntil(passed, 120));
         t.Timed(s, Follows::LevelClock, t.Manager().passiveTimer, [] {}, passed, 0.06);
     }},
    {"HitFreeMultiplierStep",
     [](RaceClock& t, const ClockSetting& s) {
         // The first entry's hit-free time on the manager's timeline, made short enough that the
         // runner is still short of the first barrier when it has run out.
         auto& steps = t.Manager().multiplierWaitTimes;
         ASSERT_GE(steps.size(), 2u);
         steps[0].Time = t.Manager().timeSinceHit + 2.0f;
         t.Timed(s, Follows::LevelClock, 2.0, [] {}, [&] { return t.Manager().CurrentMultiplier() == steps[1].Multiplier; }, 0.06);
     }},
    {"BoostCooldown",
     [](RaceClock& t, const ClockSetting& s) {
         t.Runner().ActivateBoost();
         ASSERT_TRUE(t.world.RunUntil([&] { return t.Runner().CoolingDown(); }, 120));
         t.Timed(s, Follows::LevelClock, t.Runner().boostCooldown, [] {}, [&] { return !t.Runner().CoolingDown(); }, 0.06);
     }},
    {"PullBack",
     [](RaceClock& t, const ClockSetting& s) {
         const Course::Gate pull = Course::Resets[0];
         t.level.runner->wallRunningComponent->GetTransform().SetLocalRotation(Engine::Quat::Euler(0.0f, 0.0f, pull.angle));
         const int entries = t.Manager().CollisionOccurrences;
         t.PlaceRunner(pull.distance - 1.0f);
         ASSERT_TRUE(t.world.RunUntil([&] { return t.Manager().CollisionOccurrences > entries; }, 60));
         const float entered = t.Path().Distance();
         // Sent back along the path after the volume's delay of engine time, through slow motion
         // and pause alike.
         t.Timed(s, Follows::OtherClock, 0.3, [] {}, [&] { return t.Path().Distance() < entered - 5.0f; }, 0.06);
     }},
    {"HandTravelWindows",
     [](RaceClock& t, const ClockSetting& s) {
         Zephran::ZephranHands& hand = *t.Runner().rightHand;
         CommonTest::SetLevelClock(t.world, s.scale);
         // Pumping for two seconds: a measuring window starts again every half second of the
         // engine's frame time, whatever the level's clock does.
         int windows = 0;
         float last = hand.DeltaForce();
         for (int frame = 0; frame < 120; ++frame) {
             t.Hold().controller.orientation = Engine::Quat::Euler(60.0f * std::sin(2.0f * Engine::Mathf::Pi * 2.5f * static_cast<float>(frame) / 60.0f), 0.0f, 0.0f);
             t.world.Step();
             if (hand.DeltaForce() < last) ++windows;
             last = hand.DeltaForce();
         }
         EXPECT_NEAR(windows, 4, 1);
     }},
    {"FloorAlignment",
     [](RaceClock& t, const ClockSetting& s) {
         Zephran::FloorAlignment& floor = *t.Runner().floorAlignmentComponent;
         t.Path().Pause();
         // No floor beyond the tube's mouth: back at the parent's origin.
         t.Runner().GetTransform().SetPosition(Engine::Vector3(0.0f, 0.0f, -50.0f));
         t.RunPhysicsSteps(3);
         ASSERT_EQ(floor.GetTransform().LocalPosition(), Engine::Vector3(0.0f));
         CommonTest::SetLevelClock(t.world, s.scale);
         // Found again, it eases by the engine's physics step: 2.5 times 0.04 in the first.
         t.Runner().GetTransform().SetPosition(Engine::Vector3(0.0f, 0.0f, 50.0f));
         t.RunPhysicsSteps(1);
         EXPECT_NEAR(floor.GetTransform().LocalPosition().y, -0.1f, 1e-4f);
     }},
    {"RivalMeander",
     [](RaceClock& t, const ClockSetting& s) {
         Zephran::SurgeController& rival = t.Rival();
         CommonTest::SetLevelClock(t.world, s.scale);
         // A new speed offset after a random half to one and a half seconds of its timeline: over four
         // seconds of the engine, no more than four at half speed, none stopped.
         int changes = 0;
         float offset = rival.randomSpeedOffset;
         for (int frame = 0; frame < 240; ++frame) {
             t.world.Step();
             if (rival.randomSpeedOffset != offset) ++changes;
             offset = rival.randomSpeedOffset;
         }
         if (s.scale > 0.0f) {
             EXPECT_GE(changes, 1);
             EXPECT_LE(changes, 4);
         } else {
             EXPECT_EQ(changes, 0);
         }
     }},
    {"DelayedSceneEvent",
     [](RaceClock& t, const ClockSetting& s) {
         auto& delay = t.OnTheLevelClock("Delay").AddComponent<Zephran::EventDelay>();
         int fired = 0;
         delay.targetEvent.AddListener([&] { ++fired; });
         t.Timed(s, Follows::OtherClock, delay.delay, [&] { delay.StartDelay(); }, [&] { return fired > 0; });
     }},
    {"LightningStrike",
     [](RaceClock& t, const ClockSetting& s) {
         Engine::GameObject& target = t.levelScene->CreateGameObject("Target");
         Engine::GameObject& effect = t.OnTheLevelClock("Strike");
         target.GetTransform().SetPosition(effect.GetTransform().Position() + Engine::Vector3(0, 0, 5));
         effect.AddComponent<Engine::LineRenderer>();
         auto& strike = effect.AddComponent<Zephran::VFX::LightningStrike>();
         t.world.Step();
         t.Timed(s, Follows::LevelClock, strike.lightningTime, [&] { strike.StrikeTarget(target); }, [&] { return !strike.Striking(); }, 0.06);
     }},
};

using RaceClockCases = CommonTest::ClockCaseTest<RaceClock>;

TEST_P(RaceClockCases, FollowsItsOwnClock) {
    ASSERT_TRUE(ReachZephran());
    const auto& [c, setting] = GetParam();
    c.run(*this, setting);
}

INSTANTIATE_TEST_SUITE_P(Race, RaceClockCases, CommonTest::AtHalfSpeedAndStopped(Cases), CommonTest::ClockCaseName());

}  // namespace
}  // namespace ZephranTest
