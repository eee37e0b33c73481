/*
 * Checks how clocks found by key scale the time of the timelines under them. A scale is read
 * upwards: a timeline asks its clock, which multiplies its own local scale by its parents' scales.
 * The fixture builds a small tree of clocks before each test; the tests then change scales, start
 * eases or move keys, step the world and compare the scales and times with products worked out by
 * hand. Log lines are part of what is checked, so the names of objects and keys matter as much as
 * the numbers.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/LocalClock.h"
#include "engine/timecontrol/Timekeeper.h"
#include "engine/timecontrol/Timeline.h"

namespace Engine {
namespace {

// Length of one frame of the default world, in seconds. Frame counts below rest on it: 60 frames
// are one second.
constexpr double Frame = 1.0 / 60.0;

// The tree the game uses: "SystemUI", "UI" and "Game" under "Root", "Level" under "Game".
class ClockTree : public ::testing::Test {
protected:
    void SetUp() override {
        // Several tests count log lines exactly, so entries left by an earlier test must go first.
        Log::Clear();
        clocks = &world.CreateGameObject("Clocks");
        root = &Add("Root", "");
        systemUi = &Add("SystemUI", "Root");
        ui = &Add("UI", "Root");
        game = &Add("Game", "Root");
        level = &Add("Level", "Game");
    }

    // The clocks sit together on one object, which is why the expected messages say "on Clocks"
    // whichever clock they concern. An empty parent key makes a clock the top of its chain. The
    // clock is returned even when its key was already taken and it was not registered.
    GlobalClock& Add(const std::string& key, const std::string& parent) {
        auto& clock = clocks->AddComponent<GlobalClock>();
        clock.SetKey(key);
        clock.SetParentKey(parent);
        return clock;
    }

    // Makes a new object per call. Its name, "Timed " and the key, turns up in the expected
    // messages about missing clocks.
    Timeline& TimelineOn(const std::string& key) {
        auto& object = world.CreateGameObject("Timed " + key);
        auto& timeline = object.AddComponent<Timeline>();
        timeline.SetGlobalClockKey(key);
        return timeline;
    }

    // Frames until the clock's ease has ended, at most `limit`.
    int FramesToSettle(const Clock& clock, int limit = 1000) {
        // An ease already over gives 0. A result equal to `limit` may mean that the clock never
        // settled, so the limit keeps a stuck ease from hanging the run.
        int frames = 0;
        while (clock.IsEasing() && frames < limit) {
            world.Step();
            ++frames;
        }
        return frames;
    }

    World world;
    // Borrowed pointers: the world holds the objects, so a test that destroyed one of these clocks
    // would have to stop using its pointer.
    GameObject* clocks = nullptr;
    GlobalClock* root = nullptr;
    GlobalClock* systemUi = nullptr;
    GlobalClock* ui = nullptr;
    GlobalClock* game = nullptr;
    GlobalClock* level = nullptr;
};

TEST_F(ClockTree, ScaleSeenIsTheProductUpTheParentsAndTheTimelineMultipliesTheEngineDelta) {
    root->SetLocalTimeScale(0.5f);
    game->SetLocalTimeScale(0.5f);
    level->SetLocalTimeScale(0.8f);
    // 0.8 of its own, times 0.5 from "Game", times 0.5 from "Root". "UI" has only "Root" above it,
    // so it shows 0.5.
    EXPECT_FLOAT_EQ(level->TimeScale(), 0.2f);
    EXPECT_FLOAT_EQ(ui->TimeScale(), 0.5f);

    Timeline& onLevel = TimelineOn("Level");
    Time::SetTimeScale(0.5f);
    world.RunFrames(60);
    // The engine's scale is a separate factor on top of the clocks: 1/60 x 0.5 x 0.2 for a frame,
    // and 0.1 s after 60 frames.
    EXPECT_NEAR(onLevel.DeltaTime(), Frame * 0.5 * 0.2, 1e-9);
    EXPECT_NEAR(onLevel.Time(), 1.0 * 0.5 * 0.2, 1e-6);
    EXPECT_NEAR(level->Time(), 1.0 * 0.5 * 0.2, 1e-6);
    // The fixed step is expected to take only the clocks' 0.2 on top of the world's own value,
    // with no further 0.5 for the engine's scale.
    EXPECT_NEAR(onLevel.FixedDeltaTime(), world.GetTime().fixedDeltaTime * 0.2, 1e-9);
}

// `seconds` is the time the ease should really take. A steady ease takes the duration times the
// size of the change, so 0.4 to 1 over 1 takes 0.6 s; a fixed one takes the duration whatever the
// change.
struct EaseCase {
    float start;
    float target;
    float duration;
    EaseMode mode;
    double seconds;
};

TEST_F(ClockTree, EaseDurationIsPerUnitOfChangeWhenSteadyAndWholeWhenFixed) {
    const EaseCase cases[] = {
        {1.0f, 0.0f, 1.0f, EaseMode::Steady, 1.0}, {0.5f, 0.0f, 1.0f, EaseMode::Steady, 0.5},
        {0.4f, 1.0f, 1.0f, EaseMode::Steady, 0.6}, {1.0f, 0.0f, 2.0f, EaseMode::Steady, 2.0},
        {0.5f, 0.0f, 1.0f, EaseMode::Fixed, 1.0},  {0.25f, 1.0f, 2.0f, EaseMode::Fixed, 2.0},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " -> " << c.target << " over " << c.duration
                                          << (c.mode == EaseMode::Steady ? " steady" : " fixed"));
        // Each case begins by setting its start scale directly, since the previous case left the
        // clock at its own target.
        game->SetLocalTimeScale(c.start);
        game->Ease(c.target, c.duration, c.mode);
        // Half the time in frames: seconds x 60 / 2, so 0.6 s gives 18. Rounding keeps a product
        // just under a whole number from losing a frame.
        const int half = static_cast<int>(std::lround(c.seconds * 30.0));
        world.RunFrames(half);
        // The fastest ease here moves 1/60, about 0.017, per frame, so 0.02 allows for being one
        // frame off the middle.
        EXPECT_NEAR(game->LocalTimeScale(), (c.start + c.target) / 2.0f, 0.02f);
        const int rest = FramesToSettle(*game);
        // Both halves together must match the expected time to within one frame, and the ease must
        // land on its target, not merely near it.
        EXPECT_NEAR((half + rest) * Frame, c.seconds, Frame + 1e-9);
        EXPECT_FLOAT_EQ(game->LocalTimeScale(), c.target);
    }
}

TEST_F(ClockTree, EasesRunOnUnscaledTimeSoAClockAtZeroCanBeEasedBack) {
    // With the engine's scale at zero, an ease fed by scaled time would not advance, and
    // FramesToSettle would run to its limit instead of 60.
    Time::SetTimeScale(0.0f);
    game->Ease(0.0f, 1.0f);
    EXPECT_EQ(FramesToSettle(*game), 60);
    game->Ease(1.0f, 1.0f);
    EXPECT_EQ(FramesToSettle(*game), 60);
    EXPECT_FLOAT_EQ(game->LocalTimeScale(), 1.0f);
}

TEST_F(ClockTree, PauseEasesGameAndUiToZeroOverOneSecondAndResumeEasesBackFromWhereTheyAre) {
    Timeline& onLevel = TimelineOn("Level");
    Timeline& onSystemUi = TimelineOn("SystemUI");
    game->Ease(0.0f, 1.0f);
    ui->Ease(0.0f, 1.0f);

    world.RunFrames(30);
    // Half of a one-second ease from 1 to 0. "Level" shows the same 0.5 only through its parent:
    // its local scale, checked below, stays at 1.
    EXPECT_NEAR(game->TimeScale(), 0.5f, 1e-4f);
    EXPECT_NEAR(ui->TimeScale(), 0.5f, 1e-4f);
    EXPECT_NEAR(level->TimeScale(), 0.5f, 1e-4f);  // under "Game"
    EXPECT_FLOAT_EQ(root->TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(systemUi->TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(level->LocalTimeScale(), 1.0f);

    // Resuming half-way: from 0.5 back to 1 in half a second.
    game->Ease(1.0f, 1.0f);
    ui->Ease(1.0f, 1.0f);
    // No mode is given, and the half-way return takes 30 frames rather than 60: the default is the
    // steady ease, whose time shrinks with the distance left.
    EXPECT_EQ(FramesToSettle(*game), 30);
    EXPECT_FALSE(ui->IsEasing());
    EXPECT_FLOAT_EQ(ui->LocalTimeScale(), 1.0f);

    // A full pause: level time stops after one second, system UI time never does.
    game->Ease(0.0f, 1.0f);
    world.RunFrames(60);
    EXPECT_FLOAT_EQ(level->TimeScale(), 0.0f);
    const double frozen = onLevel.Time();
    const double uiBefore = onSystemUi.Time();
    world.RunFrames(120);
    // Compared for equality, not nearness: at scale zero the 120 frames must add nothing. Over the
    // same frames the system UI gains 120/60 = 2 s.
    EXPECT_DOUBLE_EQ(onLevel.Time(), frozen);
    EXPECT_DOUBLE_EQ(onLevel.DeltaTime(), 0.0);
    EXPECT_NEAR(onSystemUi.Time() - uiBefore, 2.0, 1e-6);
}

TEST_F(ClockTree, ANewEaseReplacesTheRunningOneAndSettingTheScaleCancelsIt) {
    game->Ease(0.0f, 1.0f);
    world.RunFrames(15);  // 0.75
    // The fixed mode is what makes the middle visible. A steady ease over the remaining 0.25 would
    // be finished after 15 frames and show 1 at the next check.
    game->Ease(1.0f, 1.0f, EaseMode::Fixed);
    world.RunFrames(30);
    EXPECT_NEAR(game->LocalTimeScale(), 0.875f, 1e-4f);  // from 0.75, half-way to 1
    game->SetLocalTimeScale(0.3f);
    EXPECT_FALSE(game->IsEasing());
    // A full second more, so an ease that was only hidden and not cancelled would show by moving
    // the scale off 0.3.
    world.RunFrames(60);
    EXPECT_FLOAT_EQ(game->LocalTimeScale(), 0.3f);

    // Already at the target: nothing to ease, and a running ease elsewhere is dropped.
    game->Ease(0.0f, 1.0f);
    // From 0.3 down to 0 takes 18 frames, so after 6 the ease is still running, at about 0.2, when
    // the next call asks for the value already reached.
    world.RunFrames(6);
    game->Ease(game->LocalTimeScale(), 1.0f);
    EXPECT_FALSE(game->IsEasing());
}

TEST_F(ClockTree, NonFiniteOrNegativeScalesAreRefusedAndLeaveTheClockAsItWas) {
    const float bad[] = {-0.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    game->SetLocalTimeScale(0.7f);
    for (float value : bad) {
        SCOPED_TRACE(value);
        // Cleared for each value, so that the two errors counted are this round's: one from
        // setting the scale, one from the ease.
        Log::Clear();
        game->SetLocalTimeScale(value);
        game->Ease(value, 1.0f);
        EXPECT_FLOAT_EQ(game->LocalTimeScale(), 0.7f);
        EXPECT_FALSE(game->IsEasing());
        EXPECT_EQ(Log::Lines(LogLevel::Error).size(), 2u);
    }
    // Here the target is fine and the duration is not; the ease is still refused as a whole.
    game->Ease(0.0f, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(game->IsEasing());
    EXPECT_FLOAT_EQ(game->LocalTimeScale(), 0.7f);
}

TEST_F(ClockTree, ASecondClockUnderAKeyIsRefusedAndTheFirstKeepsIt) {
    GlobalClock& second = Add("Game", "");
    EXPECT_TRUE(Log::Contains(
        "A global clock with the key 'Game' already exists (on Clocks); the one on Clocks is not registered."));
    // Zero makes a mix-up visible: if "Level" found this clock as its parent, it would show 0
    // instead of 1.
    second.SetLocalTimeScale(0.0f);
    EXPECT_EQ(world.GetSubsystem<Timekeeper>().GetClock("Game"), game);
    EXPECT_FLOAT_EQ(level->TimeScale(), 1.0f);
}

TEST_F(ClockTree, ADestroyedParentDropsOutOfTheChain) {
    // On an object of its own, so destroying that object takes away this clock and leaves the tree
    // alone.
    auto& other = world.CreateGameObject("Other");
    auto& slow = other.AddComponent<GlobalClock>();
    slow.SetKey("Slow");
    slow.SetLocalTimeScale(0.5f);
    game->SetParentKey("Slow");
    EXPECT_FLOAT_EQ(level->TimeScale(), 0.5f);
    world.Destroy(other);
    // The destroyed clock is looked for only after a step, because destruction takes effect with
    // the frame.
    world.Step();
    EXPECT_EQ(world.GetSubsystem<Timekeeper>().GetClock("Slow"), nullptr);
    // A parent that cannot be found counts as 1 and is named in the log, so the scale goes from
    // 0.5 back to 1.
    EXPECT_FLOAT_EQ(level->TimeScale(), 1.0f);
    EXPECT_TRUE(Log::Contains("Missing global clock 'Slow' above the clock on Clocks"));
}

TEST_F(ClockTree, ALoopOfParentsIsReportedOnceAndGivesAFiniteScale) {
    // Closes the ring: "Level" is under "Game", "Game" under "Root", and now "Root" under "Level".
    root->SetParentKey("Level");
    const float scale = level->TimeScale();
    EXPECT_TRUE(std::isfinite(scale));
    // Asked a second time only to show that the loop is not reported again.
    level->TimeScale();
    EXPECT_EQ(Log::Lines(LogLevel::Error).size(), 1u);
}

// A clock keeps the parent it found between asks; it must still follow its parent key and whoever
// holds it, and a loop made after the parents were found is still caught.
TEST_F(ClockTree, AClockFollowsItsParentKeyAsParentsComeGoAndChangeKeys) {
    game->SetLocalTimeScale(0.5f);
    ui->SetLocalTimeScale(0.25f);
    // This reading also makes "Level" find "Game", so the change of parent key below has a found
    // parent to replace.
    EXPECT_FLOAT_EQ(level->TimeScale(), 0.5f);

    level->SetParentKey("UI");
    EXPECT_FLOAT_EQ(level->TimeScale(), 0.25f);

    ui->SetKey("Elsewhere");  // the parent it found gives the key up
    EXPECT_FLOAT_EQ(level->TimeScale(), 1.0f);
    // A further ask while the parent is still missing must not log the message again.
    level->TimeScale();
    EXPECT_EQ(Log::Count("Missing global clock 'UI' above the clock on Clocks"), 1u);

    auto& holder = world.CreateGameObject("Holder");
    auto& newcomer = holder.AddComponent<GlobalClock>();
    newcomer.SetKey("UI");
    newcomer.SetLocalTimeScale(0.2f);
    // The newcomer has no parent, so its own 0.2 is the whole product above "Level". It was added
    // after the key fell free, and the next ask must find it.
    EXPECT_FLOAT_EQ(level->TimeScale(), 0.2f);
    world.Destroy(holder);
    world.Step();
    EXPECT_FLOAT_EQ(level->TimeScale(), 1.0f);

    level->SetParentKey("Game");
    EXPECT_FLOAT_EQ(level->TimeScale(), 0.5f);
    // The same ring as in the loop test, but closed after "Level" has already found its parent.
    root->SetParentKey("Level");
    EXPECT_TRUE(std::isfinite(level->TimeScale()));
    EXPECT_EQ(Log::Count("The global clocks above 'Game' form a loop; the scale stops there."), 1u);
}

TEST_F(ClockTree, ALocalClockMultipliesItsGlobalClockForTimelinesInLocalMode) {
    auto& object = world.CreateGameObject("Slowed");
    auto& local = object.AddComponent<LocalClock>();
    local.SetGlobalClockKey("Level");
    auto& timeline = object.AddComponent<Timeline>();
    // In local mode the timeline reads the LocalClock on its own object, which in turn multiplies
    // by "Level" and what is above it: 0.5 x 1 x 0.5 = 0.25.
    timeline.SetMode(TimelineMode::Local);
    game->SetLocalTimeScale(0.5f);
    local.Ease(0.5f, 1.0f);
    world.RunFrames(30);  // the local ease is done after half a second
    EXPECT_FALSE(local.IsEasing());
    EXPECT_FLOAT_EQ(timeline.TimeScale(), 0.25f);
    // The ease ends on the 30th frame and that frame's delta already carries the full 0.25, so the
    // clock has to advance before the timeline takes its delta.
    EXPECT_NEAR(timeline.DeltaTime(), Frame * 0.25, 1e-9);
}

// A timeline keeps the clock it found between frames; it must still follow whoever holds its key.
TEST_F(ClockTree, ATimelineFollowsWhicheverClockHoldsItsKeyAsClocksComeGoAndChangeKeys) {
    Timeline& timed = TimelineOn("Level");
    level->SetLocalTimeScale(0.5f);
    // One frame lets the timeline find its clock before the key moves away.
    world.Step();
    EXPECT_FLOAT_EQ(timed.TimeScale(), 0.5f);

    level->SetKey("Elsewhere");  // the clock it found gives the key up
    // Read with no step in between: the clock that gave up the key must be let go at once, and a
    // timeline without a clock runs at 1.
    EXPECT_FLOAT_EQ(timed.TimeScale(), 1.0f);
    EXPECT_EQ(Log::Count("Missing global clock 'Level' for the timeline on Timed Level"), 1u);

    auto& holder = world.CreateGameObject("Holder");
    auto& newcomer = holder.AddComponent<GlobalClock>();
    newcomer.SetKey("Level");
    newcomer.SetLocalTimeScale(0.25f);
    EXPECT_FLOAT_EQ(timed.TimeScale(), 0.25f);

    world.Destroy(holder);
    world.Step();
    EXPECT_FLOAT_EQ(timed.TimeScale(), 1.0f);

    // This is the key the first clock moved to. It still has its 0.5, so the timeline finds it
    // again under the new name.
    timed.SetGlobalClockKey("Elsewhere");
    EXPECT_FLOAT_EQ(timed.TimeScale(), 0.5f);

    auto& object = world.CreateGameObject("Slowed");
    auto& local = object.AddComponent<LocalClock>();
    local.SetLocalTimeScale(0.5f);
    auto& onLocal = object.AddComponent<Timeline>();
    onLocal.SetMode(TimelineMode::Local);
    EXPECT_FLOAT_EQ(onLocal.TimeScale(), 0.5f);
    // Only the component is destroyed; the object and its timeline live on, and the timeline falls
    // back to 1.
    world.Destroy(local);
    world.Step();
    EXPECT_FLOAT_EQ(onLocal.TimeScale(), 1.0f);
    EXPECT_TRUE(Log::Contains("Missing local clock for the timeline on Slowed"));
}

// What sits under a key keeps the clock it found from frame to frame, so every way the key can change
// hands must reach it at once: a timeline on the key, a local clock under it with a timeline of its
// own, and a global clock under it with a timeline on that one.
TEST_F(ClockTree, WhatSitsUnderAKeyFollowsItWhenItIsClearedGivenUpOrTakenOver) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table must capture nothing; what they
        // need comes in as arguments.
        void (*change)(GlobalClock& holder, GlobalClock& rival, const std::string& key);
        float scale;  // what everything under the key shows afterwards
    };
    // The results tell who holds the key: 1 for nobody, 0.25 for the rival, 0.5 for the first
    // holder.
    const Case cases[] = {
        {"the key cleared", [](GlobalClock& holder, GlobalClock&, const std::string&) { holder.SetKey(""); }, 1.0f},
        {"the key given up for another", [](GlobalClock& holder, GlobalClock&, const std::string& key) { holder.SetKey(key + " spare"); },
         1.0f},
        {"the key taken over once given up",
         [](GlobalClock& holder, GlobalClock& rival, const std::string& key) {
             // The holder must let go first: a second clock under a key still held is refused, and
             // the rival would not be registered.
             holder.SetKey(key + " spare");
             rival.SetKey(key);
         },
         0.25f},
        {"the key taken over once cleared",
         [](GlobalClock& holder, GlobalClock& rival, const std::string& key) {
             holder.SetKey("");
             rival.SetKey(key);
         },
         0.25f},
        {"the key given up and taken back",
         [](GlobalClock& holder, GlobalClock&, const std::string& key) {
             holder.SetKey(key + " spare");
             holder.SetKey(key);
         },
         0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's text serves as its key, because the clocks of earlier cases stay in the same
        // world and keys must not clash.
        const std::string key = c.what;
        GlobalClock& holder = Add(key, "");
        holder.SetLocalTimeScale(0.5f);
        GlobalClock& rival = Add(key + " rival", "");
        rival.SetLocalTimeScale(0.25f);
        Timeline& onKey = TimelineOn(key);
        GameObject& slowed = world.CreateGameObject("Slowed " + key);
        auto& local = slowed.AddComponent<LocalClock>();
        local.SetGlobalClockKey(key);
        auto& onLocal = slowed.AddComponent<Timeline>();
        onLocal.SetMode(TimelineMode::Local);
        // Its own scale stays at 1, so whatever it shows comes from the clock under the key, one
        // level further up.
        GlobalClock& below = Add(key + " below", key);
        Timeline& onBelow = TimelineOn(key + " below");
        world.RunFrames(2);
        // Asserted rather than expected: the change proves nothing unless everything had found the
        // holder, at 0.5, beforehand.
        ASSERT_FLOAT_EQ(onKey.TimeScale(), 0.5f);
        ASSERT_FLOAT_EQ(onLocal.TimeScale(), 0.5f);
        ASSERT_FLOAT_EQ(onBelow.TimeScale(), 0.5f);

        c.change(holder, rival, key);
        // The first round reads straight after the change, before a frame has run; the second
        // reads after the step that ends the first.
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(frame == 0 ? "at once" : "a frame later");
            EXPECT_FLOAT_EQ(onKey.TimeScale(), c.scale);
            EXPECT_FLOAT_EQ(local.TimeScale(), c.scale);
            EXPECT_FLOAT_EQ(onLocal.TimeScale(), c.scale);
            EXPECT_FLOAT_EQ(below.TimeScale(), c.scale);
            EXPECT_FLOAT_EQ(onBelow.TimeScale(), c.scale);
            const double before = onKey.Time();
            world.Step();
            // At 0.25, for example, one frame adds 1/240 s. This catches a timeline that shows the
            // new scale but still counts time at the old one.
            EXPECT_NEAR(onKey.Time() - before, Frame * c.scale, 1e-9) << "its time counts at that scale";
        }
    }
}

TEST_F(ClockTree, ATimelineWithoutItsClockLogsOnceAndRunsAtTheEnginePace) {
    Timeline& lost = TimelineOn("Nowhere");
    world.RunFrames(60);
    // Without a clock its time runs at the engine's pace: 60 frames give one second. The missing
    // clock is logged once over those frames, not once per frame.
    EXPECT_NEAR(lost.Time(), 1.0, 1e-6);
    EXPECT_EQ(Log::Count("Missing global clock 'Nowhere' for the timeline on Timed Nowhere"), 1u);

    auto& object = world.CreateGameObject("NoLocal");
    auto& local = object.AddComponent<Timeline>();
    local.SetMode(TimelineMode::Local);
    EXPECT_FLOAT_EQ(local.TimeScale(), 1.0f);
    EXPECT_TRUE(Log::Contains("Missing local clock for the timeline on NoLocal"));
}

}  // namespace
}  // namespace Engine
