#pragma once
// The clocks benchmarks read: the steady wall clock for frames and phases, and this thread's processor
// time for ratios that must not count time spent waiting for a processor.
#include <chrono>
#include <ctime>

namespace Bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// This thread's processor time in seconds: on a shared machine, time spent waiting for a processor
// would blur a ratio of two wall-clock times.
inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

}  // namespace Bench
