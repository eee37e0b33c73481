/*
 * Exercises a timer that calls a handler over and over on a worker thread, mostly from the side of
 * ending it. The tests let the handler bump an atomic counter, poll that counter from the test
 * thread until enough calls were seen, then stop, restart or destroy the timer and look at the
 * counter again. Once a stop or a replacing start made from the test thread has returned, the old
 * handler must be neither running nor called again.
 */
#include "engine/platform/ThreadTimer.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace Engine {
namespace {

using namespace std::chrono_literals;

// Bounds here only guard against hangs; nothing asserts how fast the timer is.
template <class Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds bound = 10s) {
    // The condition is tested before the deadline, so one that already holds returns at once, and
    // it is tested again after each sleep. The steady clock keeps the bound independent of changes
    // to the wall clock.
    const auto giveUp = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Calls stay the same over a pause: after Stop no handler may run.
void ExpectNoMoreCalls(const std::atomic<int>& calls) {
    const int before = calls.load();
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(calls.load(), before);
}

TEST(ThreadTimer, CallsTheHandlerRepeatedlyOnAnotherThread) {
    ThreadTimer timer;
    std::atomic<int> calls{0};
    std::atomic<bool> onCallerThread{false};
    const auto caller = std::this_thread::get_id();
    EXPECT_FALSE(timer.IsRunning());
    timer.Start(1ms, [&] {
        // The flag is only ever set, so one call on the wrong thread fails the test. It is written
        // before the count, so three counted calls have all had their thread checked.
        if (std::this_thread::get_id() == caller) onCallerThread = true;
        ++calls;
    });
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_TRUE(WaitFor([&] { return calls.load() >= 3; }));
    timer.Stop();
    EXPECT_FALSE(onCallerThread.load());
}

TEST(ThreadTimer, StopWaitsForTheCallInProgressAndEndsTheCalls) {
    ThreadTimer timer;
    std::atomic<int> calls{0};
    std::atomic<bool> inHandler{false};
    timer.Start(1ms, [&] {
        inHandler = true;
        ++calls;
        // The sleep makes the call long enough for Stop to arrive in the middle of it; a Stop that
        // did not wait would leave inHandler true.
        std::this_thread::sleep_for(5ms);
        inHandler = false;
    });
    ASSERT_TRUE(WaitFor([&] { return calls.load() >= 2; }));
    ASSERT_TRUE(WaitFor([&] { return inHandler.load(); }));

    timer.Stop();

    EXPECT_FALSE(inHandler.load()) << "Stop returned while the handler was still running";
    EXPECT_FALSE(timer.IsRunning());
    ExpectNoMoreCalls(calls);
}

TEST(ThreadTimer, StopWakesAWorkerWaitingOnALongInterval) {
    // Without the wake-up, Stop and the destructor would sleep out the hour and the test would hang.
    std::atomic<int> calls{0};
    {
        ThreadTimer timer;
        timer.Start(std::chrono::hours(1), [&] { ++calls; });
        timer.Stop();
        timer.Start(std::chrono::hours(1), [&] { ++calls; });
    }
    EXPECT_EQ(calls.load(), 0);
}

TEST(ThreadTimer, DestroyingARunningTimerJoinsItsWorker) {
    struct Target {
        std::atomic<int> calls{0};
    };
    auto target = std::make_unique<Target>();
    auto timer = std::make_unique<ThreadTimer>();
    // The handler holds a plain pointer that keeps nothing alive, so the target has to outlive the
    // worker: the timer is reset first, the target after it.
    timer->Start(1ms, [t = target.get()] {
        ++t->calls;
        std::this_thread::sleep_for(1ms);
    });
    ASSERT_TRUE(WaitFor([&] { return target->calls.load() >= 2; }));

    timer.reset();
    // A worker still running would now touch freed memory (the sanitizer build reports it).
    const int after = target->calls.load();
    target.reset();
    std::this_thread::sleep_for(20ms);
    EXPECT_GE(after, 2);
}

TEST(ThreadTimer, StartWhileRunningReplacesTheHandler) {
    ThreadTimer timer;
    std::atomic<int> first{0};
    std::atomic<int> second{0};
    timer.Start(1ms, [&] { ++first; });
    ASSERT_TRUE(WaitFor([&] { return first.load() >= 1; }));

    // No Stop comes before this, so Start itself must end the first handler's calls by the time it
    // returns.
    timer.Start(1ms, [&] { ++second; });

    EXPECT_TRUE(timer.IsRunning());
    ExpectNoMoreCalls(first);
    EXPECT_TRUE(WaitFor([&] { return second.load() >= 1; }));
}

TEST(ThreadTimer, StopFromInsideTheHandlerEndsTheCallsWithoutDeadlock) {
    ThreadTimer timer;
    std::atomic<int> calls{0};
    timer.Start(1ms, [&] {
        // The count goes up before Stop is called, so once the test thread sees the timer stopped
        // it also sees the 3.
        if (++calls == 3) timer.Stop();
    });
    ASSERT_TRUE(WaitFor([&] { return !timer.IsRunning(); }));
    EXPECT_EQ(calls.load(), 3);
    ExpectNoMoreCalls(calls);

    // The worker that stopped itself is still to be joined; starting again must do that, not abort.
    std::atomic<int> again{0};
    timer.Start(1ms, [&] { ++again; });
    EXPECT_TRUE(WaitFor([&] { return again.load() >= 1; }));
    EXPECT_EQ(calls.load(), 3);
}

TEST(ThreadTimer, StopWithoutStartAndTwiceIsHarmless) {
    ThreadTimer timer;
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    std::atomic<int> calls{0};
    timer.Start(1ms, [&] { ++calls; });
    ASSERT_TRUE(WaitFor([&] { return calls.load() >= 1; }));
    timer.Stop();
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
}

}  // namespace
}  // namespace Engine
