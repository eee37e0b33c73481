// The swimmer's effects on a small stage: the slow motion's ease down, hold and ease back (one at a
// time, never above 1, never down to a standstill), the boost streak and its interruption, the
// reticle's locked colour, and the stun sphere that runs once and removes itself.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/render/TrailRenderer.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/StunEffectEvent.h"
#include "episodes/thalvor/fx/BoostFX.h"
#include "episodes/thalvor/fx/ReticleFX.h"
#include "episodes/thalvor/fx/SlowDown.h"
#include "episodes/thalvor/fx/StunEffect.h"
#include "tests/engine/support/EngineFixture.h"

namespace {

using Engine::Vector3;
using Thalvor::FX::SlowDown;

// Stage for the swimmer's effects. Timed builds an object with its timeline and wires the two
// together, and FramesUntil turns "how long does it take" into a frame count the tests compare
// with a worked-out duration. The destructor puts the engine's time scale back, which the slow
// motion tests change.
class SwimEffects : public EngineTest::WorldTest {
protected:
    SwimEffects() {
        world.CreateGameObject("Clocks").AddComponent<Engine::GlobalClock>().SetKey("Level");
        world.CreateGameObject("Main Camera").AddComponent<Engine::Camera>().GetGameObject().SetTag("MainCamera");
    }
    ~SwimEffects() override { Engine::Time::SetTimeScale(1.0f); }
    // T needs a timeline handle of its own. The handle is filled only after AddComponent returns,
    // so anything T does while being added runs without it; the reticle test wires its object by
    // hand, switched off, instead.
    template <class T>
    T& Timed(const char* name) {
        Engine::GameObject& object = world.CreateGameObject(name);
        auto& timeline = object.AddComponent<Engine::Timeline>();
        timeline.SetGlobalClockKey("Level");
        T& component = object.AddComponent<T>();
        component.timeline.Reset(&timeline);
        return component;
    }
    // Frames until `done`, at most `limit`; -1 when it never was.
    template <class F>
    int FramesUntil(F done, int limit = 2000) {
        // Steps before it checks, so the smallest answer is 1 even if the condition already held,
        // and the frame in which it comes true is included.
        for (int i = 1; i <= limit; ++i) {
            world.Step();
            if (done()) return i;
        }
        return -1;
    }
};

TEST_F(SwimEffects, ADashHitSlowsTimeDownHoldsItAndBringsItBackOneSlowDownAtATime) {
    auto& slow = Timed<SlowDown>("Slow Motion");
    world.Step();
    slow.startCustomSlowDown(0.35f, 2.5f, false);
    world.Step();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.99f) << "0.005 / 0.5 a frame";
    // From 0.99 down to 0.35 at 0.01 a frame takes 64 frames. The lambda compares for equality, so
    // an ease that stepped past the target would never match and would return -1.
    EXPECT_NEAR(FramesUntil([] { return Engine::Time::TimeScale() == 0.35f; }), 64, 1) << "and lands on it exactly";
    slow.startCustomSlowDown(0.1f, 10.0f, true);
    EXPECT_FLOAT_EQ(slow.timeScaleTarget, 0.35f) << "a request while one runs is ignored";
    // The hold runs down at twice the timeline's rate: 2.5 s at 0.35 / 60 / 0.5 a frame.
    const int held = FramesUntil([&] { return Engine::Time::TimeScale() > 0.35f; });
    // Each frame uses up 0.35 / 60 / 0.5, about 0.0117, so 2.5 lasts about 214 frames. The next
    // frame is the first to lift the scale above 0.35.
    EXPECT_NEAR(held, 215, 2);
    float highest = 0.0f;
    // The way back covers 0.65 at 0.01 a frame, 65 frames, one of which the wait above has already
    // used. The peak is sampled in every frame, so an overshoot past 1 would show even if it were
    // corrected at the end.
    const int back = FramesUntil([&] {
        highest = std::max(highest, Engine::Time::TimeScale());
        return !slow.active;
    });
    EXPECT_NEAR(back, 64, 2);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_LE(highest, 1.0f);
}

TEST_F(SwimEffects, AnEndlessSlowDownHoldsUntilInterruptedAndNoneStopsTheGame) {
    auto& slow = Timed<SlowDown>("Slow Motion");
    world.Step();
    // A target of 0 would freeze everything that could bring time back; it holds at the floor.
    slow.startCustomSlowDown(0.0f, 1.0f, true);
    // At 0.01 a frame the way down from 1 takes fewer than 100 frames, so the scale has long been
    // resting on the floor when it is read.
    world.RunFrames(200);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), SlowDown::MinScale);
    world.RunFrames(600);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), SlowDown::MinScale) << "endless";
    // Ends the hold but does not jump: the scale climbs back over several frames, and the slow
    // down stays active until it has reached 1.
    slow.interruptSlowDown();
    EXPECT_GT(FramesUntil([&] { return !slow.active; }), 0);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(SwimEffects, TheBoostStreakGrowsHoldsAndShrinksAndAnInterruptionJumpsToFullLength) {
    auto& streak = Timed<Thalvor::FX::BoostFX>("Streak");
    // Off at first, because HandleBoost has to switch the object on itself; an inactive streak
    // would not be stepped.
    streak.GetGameObject().SetActive(false);
    auto z = [&] { return streak.GetTransform().LocalScale().z; };
    // The three seconds split into 0.75 s growing, 1.5 s at full length and 0.75 s shrinking: 45,
    // 90 and 45 frames, 180 in all. The 62 frames already run are added back when the end is
    // checked.
    streak.HandleBoost(3.0f);
    EXPECT_TRUE(streak.GetGameObject().ActiveSelf());
    world.RunFrames(22);
    EXPECT_NEAR(z(), 7.5f * 22.0f / 45.0f, 0.2f) << "0.75 s to full length";
    world.RunFrames(40);
    EXPECT_FLOAT_EQ(z(), 7.5f);
    // Full for 1.5 s, then 0.75 s of shrinking, then gone.
    const int gone = FramesUntil([&] { return !streak.GetGameObject().ActiveSelf(); });
    EXPECT_NEAR(gone + 62, 180, 3);

    streak.HandleBoost(3.0f);
    // Ten frames in, the streak is only about 7.5 * 10 / 45, or 1.7 long, so reading 7.5 right
    // after Interrupt shows a jump and not growth. The shrink that follows takes a quarter of a
    // second, 15 frames, instead of the usual 45.
    world.RunFrames(10);
    streak.Interrupt();
    EXPECT_FLOAT_EQ(z(), 7.5f) << "an interruption starts from full length";
    EXPECT_NEAR(FramesUntil([&] { return !streak.GetGameObject().ActiveSelf(); }), 15, 1);
}

TEST_F(SwimEffects, TheLockedColourStaysUntilANewFadeTargetIsSet) {
    // Put together before it comes on, as the scene builds it.
    Engine::GameObject& object = world.CreateGameObject("Reticle");
    object.SetActive(false);
    auto& reticle = object.AddComponent<Thalvor::FX::ReticleFX>();
    auto& clock = object.AddComponent<Engine::Timeline>();
    clock.SetGlobalClockKey("Level");
    reticle.timeline.Reset(&clock);
    Engine::GameObject& ring = object.CreateChild("Ring");
    reticle.container.Reset(&ring);
    auto& trail = ring.AddComponent<Engine::TrailRenderer>();
    reticle.trails.emplace_back(&trail);
    reticle.normalColor = {1, 1, 1, 1};
    reticle.lockedColor = {1, 0, 0, 1};
    object.SetActive(true);
    world.Step();
    ASSERT_TRUE(reticle.trailMat);
    // With one material shared by the trails, a single colour change reaches them all.
    EXPECT_EQ(trail.SharedMaterial(), reticle.trailMat) << "every trail shares the copy";
    // Locked directly after the fade towards it was begun: that fade must not go on pulling the
    // colour, or it would differ from the locked one after 30 frames.
    reticle.lockingOn(1.0f);
    reticle.locked();
    world.RunFrames(30);
    EXPECT_EQ(reticle.trailMat->GetColor("_Color"), reticle.lockedColor);
    EXPECT_FLOAT_EQ(trail.time, 0.2f);
    reticle.noTarget();
    world.RunFrames(30);
    // Green tells the two colours apart, being 0 when locked and 1 when normal, so a rise above
    // 0.2 shows the fade has set off again.
    EXPECT_GT(reticle.currentColor.g, 0.2f) << "fading back to the normal colour";
}

TEST_F(SwimEffects, AStunSphereRunsOnceWithItsNoticesAndRemovesItsObject) {
    std::vector<bool> notices;
    using Thalvor::EventsSystem::EventsJunction;
    using Thalvor::EventsSystem::StunEffectEvent;
    // The callback writes to notices by reference. That vector is declared first and so is
    // destroyed after the subscription.
    Engine::Subscription heard = EventsJunction::instance(world).Subscribe<StunEffectEvent>(
        EventsJunction::EventDelegate<StunEffectEvent>::Make(this, nullptr, [&](StunEffectEvent& e) { notices.push_back(e.stunActive); }));
    auto& stun = Timed<Thalvor::FX::StunEffect>("Stun Sphere");
    // A handle instead of a pointer, because the effect removes its own object: the handle then
    // yields null, while the stun reference must not be used after the last run.
    Engine::Handle<Engine::GameObject> sphere(&stun.GetGameObject());
    world.Step();
    stun.ActivateStunEffect();
    EXPECT_EQ(notices, (std::vector<bool>{true})) << "activating again while it runs starts nothing";
    // Growth is steady, about 3 in 60 frames, so the full 6 comes after about 120. The 70 frames
    // below pass that mark, and the second notice, false, has been sent by then.
    world.RunFrames(60);
    EXPECT_NEAR(stun.GetTransform().LocalScale().x, 3.0f, 0.2f) << "halfway to the full size";
    world.RunFrames(70);
    EXPECT_EQ(notices, (std::vector<bool>{true, false}));
    EXPECT_FALSE(sphere.Get());
}

}  // namespace
