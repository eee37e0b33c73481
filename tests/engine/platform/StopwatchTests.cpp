/*
 * Checks two clocks that are both read through ElapsedMilliseconds: one follows real time once
 * started, the other moves only when told to or by a set cost per read. The first is tested just
 * for direction and a minimum, because a sleep may last longer than asked. The second gives exact
 * numbers, even with several threads reading it.
 */
#include "engine/platform/ManualStopwatch.h"
#include "engine/platform/SteadyStopwatch.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(SteadyStopwatch, ReadsZeroUntilStartedThenMovesForward) {
    SteadyStopwatch stopwatch;
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 0);

    stopwatch.Start();
    std::int64_t previous = stopwatch.ElapsedMilliseconds();
    EXPECT_GE(previous, 0);
    // Only that it advances and never goes back; a generous bound keeps a loaded machine from failing.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (stopwatch.ElapsedMilliseconds() < 2 && std::chrono::steady_clock::now() < giveUp) {
        const std::int64_t now = stopwatch.ElapsedMilliseconds();
        ASSERT_GE(now, previous);
        previous = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GE(stopwatch.ElapsedMilliseconds(), 2);
}

TEST(ManualStopwatch, EachReadReturnsTheTimeThenChargesItsCost) {
    ManualStopwatch stopwatch;
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 0);
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 0);
    stopwatch.Set(10);
    // With a cost of 5, the reads at 10 and 15 leave the time at 20, so advancing by 100 gives
    // 120. That read is charged as well, which leaves 125 for the free reads after it.
    stopwatch.AdvancePerRead(5);
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 10);
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 15);
    stopwatch.Advance(100);
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 120);
    stopwatch.AdvancePerRead(0);
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 125);
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 125);
}

// A read-then-add in two steps would hand two threads the same instant and lose a charge.
TEST(ManualStopwatch, ConcurrentReadsEachSeeTheirOwnInstant) {
    ManualStopwatch stopwatch;
    stopwatch.AdvancePerRead(1);
    constexpr int threads = 4;
    constexpr int readsEach = 20000;
    std::vector<std::vector<std::int64_t>> seen(threads);
    std::vector<std::thread> readers;
    for (int t = 0; t < threads; ++t)
        readers.emplace_back([&, t] {
            // Each thread appends only to its own vector, and the outer one is sized before the
            // threads start, so recording needs no lock.
            seen[t].reserve(readsEach);
            for (int i = 0; i < readsEach; ++i) seen[t].push_back(stopwatch.ElapsedMilliseconds());
        });
    for (auto& reader : readers) reader.join();

    std::vector<std::int64_t> all;
    for (const auto& s : seen) all.insert(all.end(), s.begin(), s.end());
    std::sort(all.begin(), all.end());
    // Sorted, the 80000 reads at a cost of 1 must be exactly 0 to 79999; two threads given the
    // same instant would show as a repeated number.
    for (std::size_t i = 0; i < all.size(); ++i) ASSERT_EQ(all[i], static_cast<std::int64_t>(i));
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), threads * readsEach);
}

}  // namespace
}  // namespace Engine
