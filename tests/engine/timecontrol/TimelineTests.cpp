#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timeline.h"

namespace Engine {
namespace {

// Waits `seconds` on the timeline found on its object or a parent, and records the frame it woke.
class TimelineWaiter : public Component {
public:
    double seconds = 0.0;
    std::uint64_t wokeAt = 0;
    Timeline* timeline = nullptr;

    void OnBegin() override {
        timeline = GetComponentInParent<Timeline>(true);
        StartRoutine(Wait());
    }
    Routine Wait() {
        co_await WaitForSeconds{seconds, timeline};
        wokeAt = GetWorld().GetTime().frameCount;
    }
};

// Records what the timeline tells inside the physics step.
class StepRecorder : public Component {
public:
    std::vector<double> deltas;
    void PhysicsTick() override { deltas.push_back(GetComponent<Timeline>()->DeltaTime()); }
};

class TimelineWaits : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        auto& clocks = world.CreateGameObject("Clocks");
        root = &clocks.AddComponent<GlobalClock>();
        root->SetKey("Root");
        game = &clocks.AddComponent<GlobalClock>();
        game->SetKey("Game");
        game->SetParentKey("Root");
        player = &world.CreateGameObject("Player");
        player->AddComponent<Timeline>().SetGlobalClockKey("Game");
    }

    TimelineWaiter& WaiterBelowPlayer(double seconds) {
        auto& child = player->CreateChild("Weapon");
        child.SetActive(false);
        auto& waiter = child.AddComponent<TimelineWaiter>();
        waiter.seconds = seconds;
        child.SetActive(true);
        return waiter;
    }

    World world;
    GlobalClock* root = nullptr;
    GlobalClock* game = nullptr;
    GameObject* player = nullptr;
};

TEST_F(TimelineWaits, AWaitCountsTimelineSecondsSoSlowMotionStretchesIt) {
    game->SetLocalTimeScale(0.5f);
    TimelineWaiter& waiter = WaiterBelowPlayer(0.5);
    world.Step();  // begins and starts waiting at timeline time t0
    const std::uint64_t started = world.GetTime().frameCount;
    world.RunUntil([&] { return waiter.wokeAt != 0; }, 600);
    EXPECT_EQ(waiter.wokeAt - started, 60u);  // one second of engine time at half speed
}

TEST_F(TimelineWaits, AWaitStartedAsThePauseBeginsEndsOnlyIfTheEaseLeavesEnoughTime) {
    // Easing 1 -> 0 over a second gives half a second of timeline time, all of it early on.
    TimelineWaiter& shortWait = WaiterBelowPlayer(0.25);
    TimelineWaiter& longWait = WaiterBelowPlayer(0.75);
    world.Step();
    const std::uint64_t paused = world.GetTime().frameCount;
    game->Ease(0.0f, 1.0f);
    world.RunFrames(300);

    // t - t^2/2 = 0.25 at t = 1 - sqrt(0.5), about 0.293 s.
    ASSERT_NE(shortWait.wokeAt, 0u);
    EXPECT_NEAR(static_cast<double>(shortWait.wokeAt - paused) / 60.0, 1.0 - std::sqrt(0.5), 2.0 / 60.0);
    EXPECT_EQ(longWait.wokeAt, 0u);

    // Resuming: the remaining 0.25 s comes in the first ~0.71 s of the ease back (t^2/2 = 0.25).
    const std::uint64_t resumed = world.GetTime().frameCount;
    game->Ease(1.0f, 1.0f);
    world.RunUntil([&] { return longWait.wokeAt != 0; }, 600);
    ASSERT_NE(longWait.wokeAt, 0u);
    EXPECT_NEAR(static_cast<double>(longWait.wokeAt - resumed) / 60.0, std::sqrt(0.5), 2.0 / 60.0);
}

TEST_F(TimelineWaits, TheDeltaInsideAPhysicsStepIsTheStepTimesTheScale) {
    auto& recorder = player->AddComponent<StepRecorder>();
    game->SetLocalTimeScale(0.25f);
    world.RunFrames(10);
    ASSERT_FALSE(recorder.deltas.empty());
    for (double d : recorder.deltas) EXPECT_NEAR(d, world.GetTime().fixedDeltaTime * 0.25, 1e-9);
}

}  // namespace
}  // namespace Engine
