/*
 * Checks coroutine routines as the world steps through frames: when each kind of wait resumes,
 * what ends a routine, and how its memory is reused, along with named delayed calls and
 * generators. Runner's routines write marks such as "frame@2" into a trace, and most tests start
 * routines, step the world and compare that trace, which pins both order and frame number. The
 * fixture runs one frame first, so marks made before further steps carry @1. The frame pool
 * counters persist between tests, so the pool tests mostly measure differences.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/RoutineSlot.h"
#include "engine/routines/Generator.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::GameObject;
using Engine::Routine;

namespace {

// Records the frame at which each step of a routine ran.
struct Runner : Engine::Component {
    // Not owned. The fixture sets it before a routine starts, and Mark uses it without a null
    // check.
    Trace* trace = nullptr;
    void Mark(const std::string& what) {
        trace->push_back(what + "@" + std::to_string(Engine::Time::FrameCount()));
    }
    // Started in frame f, it marks one "frame" in each of the next n frames and "end" together
    // with the last one. With n = 0 it would finish inside StartRoutine.
    Routine Frames(int n) {
        Mark("start");
        for (int i = 0; i < n; ++i) {
            co_await Engine::NextFrame{};
            Mark("frame");
        }
        Mark("end");
    }
    Routine Seconds(double s) {
        Mark("start");
        co_await Engine::WaitForSeconds{s};
        Mark("woke");
    }
    // The second wait is requested while the first is being resumed, and must last until the
    // following frame's end, not complete in the same pass.
    Routine AtEndOfFrame() {
        Mark("start");
        co_await Engine::EndOfFrame{};
        Mark("end-of-frame");
        co_await Engine::EndOfFrame{};
        Mark("end-of-frame");
    }
    // Leaves no start mark, so the trace stays empty until a physics step resumes it.
    Routine Physics() {
        co_await Engine::NextPhysicsStep{};
        Mark("physics");
    }
    // Read by the condition in Until through the captured this, so a test can change it while the
    // routine waits.
    bool flag = false;
    Routine Until() {
        co_await Engine::WaitUntil{[this] { return flag; }};
        Mark("flag");
    }
    Routine Inner() {
        Mark("inner-start");
        co_await Engine::NextFrame{};
        Mark("inner-end");
    }
    Routine Outer() {
        Mark("outer-start");
        co_await Inner();
        Mark("outer-end");
    }
    Routine InstantInner() {
        Mark("instant");
        // Makes this a coroutine. Without a co_ keyword in the body it would be an ordinary
        // function that returns no Routine.
        co_return;
    }
    Routine OuterOfInstant() {
        co_await InstantInner();
        Mark("outer-continued");
    }
    // Assigned from StartRoutine's result, which arrives only after the first step has run.
    // SelfStopping therefore has to wait a frame before it uses the handle.
    Engine::RoutineHandle self;
    Routine SelfStopping() {
        Mark("a");
        co_await Engine::NextFrame{};
        Mark("b");
        self.Stop();
        Mark("c");  // a stop from inside takes effect at the routine's next wait
        co_await Engine::NextFrame{};
        Mark("never");
    }
    Routine Throws() {
        // Waiting first makes the exception surface while the world resumes routines, not inside
        // StartRoutine.
        co_await Engine::NextFrame{};
        throw std::runtime_error("routine failed");
    }
};

class Routines : public WorldTest {
protected:
    Routines() {
        GameObject& o = world.CreateGameObject("Runner");
        runner = &o.AddComponent<Runner>();
        runner->trace = &trace;
        world.Step();  // frame 1
    }
    Runner* runner = nullptr;
};

TEST_F(Routines, FirstStepRunsAtOnceThenOneStepPerFrame) {
    auto h = runner->StartRoutine(runner->Frames(2));
    EXPECT_EQ(trace, Trace{"start@1"});
    // Runs frames 2 to 4. The routine ends in frame 3, and the last frame shows that nothing
    // follows.
    world.RunFrames(3);
    EXPECT_EQ(trace, (Trace{"start@1", "frame@2", "frame@3", "end@3"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, SecondsWaitOnScaledTimeAndFreezeAtTimeScaleZero) {
    runner->StartRoutine(runner->Seconds(0.1));  // 6 frames at 60 Hz
    Engine::Time::SetTimeScale(0.0f);
    world.RunFrames(20);
    EXPECT_EQ(trace.size(), 1u);
    Engine::Time::SetTimeScale(1.0f);
    // Five frames are 0.083 s, short of 0.1 s. The twenty frames at scale zero must have counted
    // for nothing.
    world.RunFrames(5);
    EXPECT_EQ(trace.size(), 1u);
    // Six frames land right on 0.1 s, where rounding could go either way, so the test allows a
    // seventh and below checks only the start of the mark.
    world.RunFrames(2);
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[1].rfind("woke", 0), 0u);
}

TEST_F(Routines, ZeroSecondsStillWaitsForTheNextFrame) {
    runner->StartRoutine(runner->Seconds(0.0));
    EXPECT_EQ(trace, Trace{"start@1"});
    world.Step();
    EXPECT_EQ(trace, (Trace{"start@1", "woke@2"}));
}

TEST_F(Routines, EndOfFrameResumesAtTheEndOfTheFrameItWasRequestedIn) {
    // Started between frames: the first end of frame is the next frame's.
    runner->StartRoutine(runner->AtEndOfFrame());
    world.Step();
    EXPECT_EQ(trace, (Trace{"start@1", "end-of-frame@2"}));
    world.Step();
    EXPECT_EQ(trace, (Trace{"start@1", "end-of-frame@2", "end-of-frame@3"}));

    // Started inside a Tick: the same frame's end.
    struct StartsInTick : Engine::Component {
        Runner* runner;
        bool started = false;
        void Tick() override {
            // Tick runs every frame, so the flag keeps it from starting another routine each time.
            if (!started) runner->StartRoutine(runner->AtEndOfFrame());
            started = true;
        }
    };
    trace.clear();
    runner->GetGameObject().AddComponent<StartsInTick>().runner = runner;
    world.Step();
    EXPECT_EQ(trace, (Trace{"start@4", "end-of-frame@4"}));
}

TEST_F(Routines, PhysicsWaitResumesAfterTheNextStepOnly) {
    runner->StartRoutine(runner->Physics());
    world.Step(0.002);  // 1/60 s carried from the first frame + 0.002 s: no physics step yet
    EXPECT_TRUE(trace.empty());
    // The carried time is now about 0.0287 s, enough for a physics step, where about 0.0187 s was
    // not.
    world.Step(0.01);
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(Routines, ConditionIsTestedEveryFrame) {
    runner->StartRoutine(runner->Until());
    world.RunFrames(3);
    EXPECT_TRUE(trace.empty());
    // Set between frames, so it is noticed only by the test made in the next step, frame 5.
    runner->flag = true;
    world.Step();
    EXPECT_EQ(trace, Trace{"flag@5"});
}

TEST_F(Routines, NestedRoutineRunsItsFirstStepAtOnceAndTheOuterContinuesAfterIt) {
    runner->StartRoutine(runner->Outer());
    EXPECT_EQ(trace, (Trace{"outer-start@1", "inner-start@1"}));
    world.Step();
    EXPECT_EQ(trace, (Trace{"outer-start@1", "inner-start@1", "inner-end@2", "outer-end@2"}));
    trace.clear();
    // Neither routine waits, so the whole chain completes inside StartRoutine, still in frame 2.
    runner->StartRoutine(runner->OuterOfInstant());
    EXPECT_EQ(trace, (Trace{"instant@2", "outer-continued@2"}));
}

TEST_F(Routines, StoppingTheOuterRoutineStopsTheInnerOne) {
    auto h = runner->StartRoutine(runner->Outer());
    h.Stop();
    h.Stop();  // idempotent
    // An inner routine left running would add "inner-end@2" here.
    world.RunFrames(3);
    EXPECT_EQ(trace, (Trace{"outer-start@1", "inner-start@1"}));
    EXPECT_EQ(runner->RunningRoutineCount(), 0u);
}

TEST_F(Routines, ARoutineCanStopItselfAndEndsAtItsNextWait) {
    // The first step has already marked "a" by the time self is assigned. The stop happens in
    // frame 2.
    runner->self = runner->StartRoutine(runner->SelfStopping());
    world.RunFrames(3);
    EXPECT_EQ(trace, (Trace{"a@1", "b@2", "c@2"}));
    EXPECT_FALSE(runner->self.IsRunning());
    EXPECT_EQ(runner->RunningRoutineCount(), 0u);
}

TEST_F(Routines, DeactivatingTheObjectEndsItsRoutinesButDisablingTheComponentDoesNot) {
    runner->StartRoutine(runner->Frames(5));
    runner->SetEnabled(false);
    // Gives the second trace entry, "frame@2", although the component is disabled.
    world.Step();
    EXPECT_EQ(trace.size(), 2u);
    runner->SetEnabled(true);
    // Deactivating ends the routine at once, and reactivating within the same frame doesn't bring
    // it back, so the trace stays at two entries.
    runner->GetGameObject().SetActive(false);
    runner->GetGameObject().SetActive(true);
    world.RunFrames(5);
    EXPECT_EQ(trace.size(), 2u);
    EXPECT_EQ(runner->RunningRoutineCount(), 0u);
}

TEST_F(Routines, StopAllEndsEveryRoutineOfTheComponentNestedOnesIncluded) {
    runner->StartRoutine(runner->Outer());
    runner->StartRoutine(runner->Frames(5));
    runner->StartRoutine(runner->Until());
    runner->StopAllRoutines();
    EXPECT_EQ(runner->RunningRoutineCount(), 0u);
    // Lets a surviving Until mark itself, and six frames would let the others finish too, so a
    // routine missed by the stop would show in the trace.
    runner->flag = true;
    world.RunFrames(6);
    EXPECT_EQ(trace, (Trace{"outer-start@1", "inner-start@1", "start@1"}));
}

// Blocks the frame pool keeps for reuse on this thread, over all its size classes.
std::size_t KeptFrameBlocks() {
    std::size_t n = 0;
    // Size classes are powers of two, so doubling from 64 to 65536 asks each class once.
    for (std::size_t size = 64; size <= 65536; size *= 2) n += Engine::FramePool::KeptBlocks(size);
    return n;
}

TEST_F(Routines, AnEndedRoutineGivesItsFrameAndStateBackForTheNextOneToReuse) {
    runner->StartRoutine(runner->Frames(1));
    // Counted after the start, which may itself have taken blocks from the pool. What the routine
    // gives back then shows as exactly two more.
    const std::size_t kept = KeptFrameBlocks();
    world.RunFrames(2);
    ASSERT_EQ(KeptFrameBlocks(), kept + 2) << "its frame and its shared state";
    runner->StartRoutine(runner->Frames(1));
    EXPECT_EQ(KeptFrameBlocks(), kept);
    world.RunFrames(2);
}

// Blocks of the frame pool in use on this thread, over all its size classes.
std::size_t FrameBlocksInUse() {
    std::size_t n = 0;
    // Blocks obtained so far minus those lying idle are the ones handed out.
    for (std::size_t size = 64; size <= 65536; size *= 2)
        n += Engine::FramePool::MadeBlocks(size) - Engine::FramePool::KeptBlocks(size);
    return n;
}

TEST_F(Routines, RoutinesStoppedWhileWaitingGiveTheirStatesBackBeforeTheNextFrameAndTheRestRunOn) {
    // A burst of spawns and despawns within one frame (each starting a routine that waits, then
    // stopping it) must not hold every stopped routine's state until the lists are next resumed;
    // the routines still waiting must run on in order, whatever kind of wait they are in.
    runner->StartRoutine(runner->Frames(2));
    runner->StartRoutine(runner->Physics());
    runner->StartRoutine(runner->Seconds(0.05));
    runner->StartRoutine(runner->AtEndOfFrame());
    trace.clear();
    const std::size_t inUse = FrameBlocksInUse();
    for (int i = 0; i < 1000; ++i) {
        // Alternates between two kinds of wait, so stopped routines pile up among both the frame
        // waits and the timed ones.
        Engine::RoutineHandle h = runner->StartRoutine(i % 2 ? runner->Frames(3) : runner->Seconds(1.0));
        h.Stop();
    }
    // Reclaiming may lag behind by a bounded amount. Without it, at least 1000 more blocks would
    // still be in use.
    EXPECT_LT(FrameBlocksInUse(), inUse + 300) << "the stopped routines' states piled up";
    // Drops the start marks of the thousand stopped routines, each of which ran its first step at
    // once.
    trace.clear();
    world.RunFrames(4);
    // Within frame 2 the physics wait resumes first, then the frame wait, and the end-of-frame
    // wait last. The 0.05 s wait is three frames, so it wakes in frame 4.
    EXPECT_EQ(trace, (Trace{"physics@2", "frame@2", "end-of-frame@2", "frame@3", "end@3", "end-of-frame@3", "woke@4"}));
}

TEST(FramePool, ABlockGivenBackServesTheNextRequestOfItsClassAndLargeOnesGoToTheHeap) {
    void* a = Engine::FramePool::Allocate(100);
    // Counted while a is out, so freeing it adds exactly one.
    const std::size_t kept = Engine::FramePool::KeptBlocks(100);
    Engine::FramePool::Free(a, 100);
    EXPECT_EQ(Engine::FramePool::KeptBlocks(100), kept + 1);
    void* b = Engine::FramePool::Allocate(128);  // the same class
    // Requests of 100 and 128 bytes share a class, and the block freed last is handed out first.
    EXPECT_EQ(b, a);
    Engine::FramePool::Free(b, 128);
    // Larger than the biggest class of 65536 bytes, so the pool doesn't keep it when it is freed.
    void* large = Engine::FramePool::Allocate(100000);
    Engine::FramePool::Free(large, 100000);
    EXPECT_EQ(Engine::FramePool::KeptBlocks(100000), 0u);
}

TEST(FramePool, AReserveFillsAClassUpToTheBlocksMadeAndServesThatManyWithoutTheHeap) {
    constexpr std::size_t Class = 3000;  // the 4 KiB class
    // Earlier tests may already have made blocks of this class, so the target is relative to the
    // current count.
    const std::size_t made = Engine::FramePool::MadeBlocks(Class);
    const std::size_t target = made + 5;
    Engine::FramePool::Reserve(Class, target);
    EXPECT_EQ(Engine::FramePool::MadeBlocks(Class), target);
    // The argument is a total for the class, not a number to add.
    Engine::FramePool::Reserve(Class, target - 2);  // a smaller reserve takes nothing more
    EXPECT_EQ(Engine::FramePool::MadeBlocks(Class), target);
    const std::size_t kept = Engine::FramePool::KeptBlocks(Class);
    // The five new blocks are all idle, on top of those kept before.
    ASSERT_GE(kept, 5u);
    std::vector<void*> taken;
    // Empties the class, so that the next request has to go to the heap.
    for (std::size_t i = 0; i < kept; ++i) taken.push_back(Engine::FramePool::Allocate(Class));
    EXPECT_EQ(Engine::FramePool::MadeBlocks(Class), target) << "served from the reserve";
    EXPECT_EQ(Engine::FramePool::KeptBlocks(Class), 0u);
    taken.push_back(Engine::FramePool::Allocate(Class));
    EXPECT_EQ(Engine::FramePool::MadeBlocks(Class), target + 1) << "one beyond it comes from the heap";
    for (void* block : taken) Engine::FramePool::Free(block, Class);
    Engine::FramePool::Reserve(100000, 4);  // beyond the largest class: nothing kept
    EXPECT_EQ(Engine::FramePool::KeptBlocks(100000), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefusedWithALogLine) {
    runner->GetGameObject().SetActive(false);
    // The refusal comes back as a handle that isn't running, not as an exception.
    auto h = runner->StartRoutine(runner->Frames(1));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(Engine::Log::Contains("Routine couldn't be started because the game object 'Runner' is inactive!"));
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    auto failing = runner->StartRoutine(runner->Throws());
    auto fine = runner->StartRoutine(runner->Frames(3));
    world.RunFrames(4);
    EXPECT_FALSE(failing.IsRunning());
    // The exception is thrown in frame 2, and the other routine still runs to its end two frames
    // later.
    EXPECT_EQ(trace.back(), "end@4");
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error).size(), 1u);
}

TEST_F(Routines, DestroyingTheOwnerReleasesAWaitingRoutine) {
    // A hundred frames can't run out in three, so only destroying the owner can have ended it. The
    // handle can still be asked after its owner is gone.
    auto h = runner->StartRoutine(runner->Frames(100));
    world.Destroy(runner->GetGameObject());
    world.RunFrames(3);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, SlotStopsTheRoutineItHeldWhenSet) {
    Engine::RoutineSlot slot;
    slot.Set(runner->StartRoutine(runner->Frames(10)));
    // The new routine runs its first step before Set is called, hence two "start@1". Set then
    // stops the old one, so just one "frame@2" follows.
    slot.Set(runner->StartRoutine(runner->Frames(1)));
    world.RunFrames(3);
    EXPECT_EQ(trace, (Trace{"start@1", "start@1", "frame@2", "end@2"}));
    EXPECT_FALSE(slot.IsRunning());  // it ended by itself
}

TEST_F(Routines, NamedDelayedCallsRunOnScaledTimeSurviveDeactivationAndCanBeCancelled) {
    struct Named : Engine::Component {
        int disables = 0;
        // Maps a name to an operation and returns true once handled. Other names go to the base
        // class, and "Missing" ends up as the logged error checked below.
        bool CallNamed(std::string_view name) override {
            if (name == "Disable") {
                ++disables;
                return true;
            }
            return Component::CallNamed(name);
        }
    };
    auto& n = runner->GetGameObject().AddComponent<Named>();
    n.Invoke("Disable", 0.05f);
    n.Invoke("Missing", 0.0f);
    // Unlike routines, pending named calls outlive deactivation. The object stays inactive for the
    // rest of the test, so the repeating call runs on it too.
    runner->GetGameObject().SetActive(false);
    EXPECT_TRUE(n.IsInvoking("Disable"));
    // Four frames are 0.067 s, past the 0.05 s delay.
    world.RunFrames(4);
    EXPECT_EQ(n.disables, 1);
    const auto errors = Engine::Log::Lines(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("has no operation named \"Missing\" to call."), std::string::npos);
    n.InvokeRepeating("Disable", 0.0f, 0.1f);
    // Thirteen frames are 0.217 s, so three calls join the earlier one and the next, due at 0.3 s,
    // is still to come.
    world.RunFrames(13);
    EXPECT_EQ(n.disables, 4);  // at 0, 0.1, 0.2 s
    n.CancelInvoke("Disable");
    // Half a second more, in which the repeating call would have run about five times had it not
    // been cancelled.
    world.RunFrames(30);
    EXPECT_EQ(n.disables, 4);
}

TEST(Generators, StepOneValueAtATimeAndRefuseReset) {
    auto count = []() -> Engine::Generator<int> {
        for (int i = 0; i < 3; ++i) co_yield i;
    };
    auto g = count();
    std::vector<int> seen;
    while (g.MoveNext()) seen.push_back(*g.Current());
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    // Asking again after the end is allowed and keeps giving false.
    EXPECT_FALSE(g.MoveNext());
    // A coroutine can't be rewound, so starting over means calling count again.
    EXPECT_THROW(g.Reset(), std::logic_error);
}

}  // namespace
