/*
 * Checks two timers that end an object's active time: one returns a pooled copy after its
 * lifetime, the other switches its own object off. Time is measured in frames of 1/60 s, and the
 * limits are probed just before and just after they are due. Each activation has to start the
 * count again, and a timeline can slow or hold the lifetime.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timeline.h"
#include "framework/blocks/ObjectActivate.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"
#include "framework/blocks/TimedDespawn.h"

namespace QuorvexVR::Application::Game {
namespace {

using Engine::GameObject;
using Pools::Pool;
using Pools::PoolMember;

class TimedDespawnTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::Clear();
        auto& clocks = world.CreateGameObject("Clocks");
        game = &clocks.AddComponent<Engine::GlobalClock>();
        game->SetKey("Game");
    }

    // The timeline goes on the template, so the copies carry it too. Without one the lifetime runs
    // unaffected by the "Game" clock.
    Pool& MakePool(bool withTimeline) {
        GameObject& tmpl = world.CreateGameObject("Spark");
        tmpl.SetActive(false);
        tmpl.AddComponent<PoolMember>();
        if (withTimeline) tmpl.AddComponent<Engine::Timeline>().SetGlobalClockKey("Game");
        tmpl.AddComponent<TimedDespawn>().lifetime = 1.0f;
        Pool& pool = world.CreateGameObject("Sparks").AddComponent<Pool>();
        pool.memberTemplate.Reset(tmpl.GetComponent<PoolMember>());
        return pool;
    }

    // Frames from now until the copy is inactive, at most `limit`.
    int FramesUntilReturned(GameObject& copy, int limit) {
        // A result equal to `limit` can mean that the copy was never returned, so callers choose a
        // limit well above the count they expect.
        int frames = 0;
        while (copy.ActiveSelf() && frames < limit) {
            world.Step();
            ++frames;
        }
        return frames;
    }

    Engine::World world;
    Engine::GlobalClock* game = nullptr;
};

TEST_F(TimedDespawnTest, ACopyReturnsAfterItsLifetimeAndEverySpawnCountsAfresh) {
    Pool& pool = MakePool(false);
    GameObject* copy = pool.Spawn(Engine::Vector3(0), Engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(FramesUntilReturned(*copy, 200), 61);  // above one second, not at it
    EXPECT_EQ(pool.InactiveCount(), 3u);

    GameObject* again = pool.Spawn(Engine::Vector3(0), Engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(again, nullptr);
    // The same count as the first time shows that the time of an earlier use is not carried over.
    EXPECT_EQ(FramesUntilReturned(*again, 200), 61);
}

TEST_F(TimedDespawnTest, ACopyOnAPausedTimelineIsNeverReturnedWhilePaused) {
    Pool& pool = MakePool(true);
    game->SetLocalTimeScale(0.0f);
    GameObject* copy = pool.Spawn(Engine::Vector3(0), Engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    world.RunFrames(600);
    EXPECT_TRUE(copy->ActiveSelf());
    game->SetLocalTimeScale(0.5f);
    // At half speed a frame adds 1/120 s, so one second takes 120 frames and passing it takes one
    // more. The 600 paused frames have added nothing.
    EXPECT_EQ(FramesUntilReturned(*copy, 400), 121);
}

TEST_F(TimedDespawnTest, WithoutAPoolItSaysSoOnceAndStays) {
    GameObject& loose = world.CreateGameObject("Loose");
    // Due after about 6 of the 60 frames. The rest of the run would repeat the message if it were
    // logged on every frame.
    loose.AddComponent<TimedDespawn>().lifetime = 0.1f;
    world.RunFrames(60);
    EXPECT_TRUE(loose.ActiveSelf());
    EXPECT_EQ(Engine::Log::Count("Missing PoolMember or Pool on Loose"), 1u);
}

TEST(ObjectActivateTest, TheObjectGoesInactiveDurationSecondsAfterEachActivation) {
    Engine::World world;
    GameObject& flash = world.CreateGameObject("Flash");
    flash.SetActive(false);
    flash.AddComponent<ObjectActivate>().duration = 2;
    flash.SetActive(true);
    // Two seconds are 120 frames: at 119 the object is still active, and at 121 it is off.
    world.RunFrames(119);
    EXPECT_TRUE(flash.ActiveSelf());
    world.RunFrames(2);
    EXPECT_FALSE(flash.ActiveSelf());

    flash.SetActive(true);
    // Counted from the second activation, 100 frames lie inside the two seconds and 130 lie beyond
    // them.
    world.RunFrames(100);
    EXPECT_TRUE(flash.ActiveSelf());
    world.RunFrames(30);
    EXPECT_FALSE(flash.ActiveSelf());
}

}  // namespace
}  // namespace QuorvexVR::Application::Game
