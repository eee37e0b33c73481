#pragma once
// What a steady-frame benchmark says its frame holds, checked over the timed part: the living things
// it names (enemies, drones, cars, fish) are counted as the measure starts and as it ends, and the log
// must hold no error from the world's set-up on. A count that differs from what the benchmark names, or
// an error line, fails the benchmark (SkipWithError, which the release test run reports), so a frame
// that lost its enemies or runs a world the game never runs does not pass for the frame it names.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace Bench {

class SteadyState {
public:
    // Call just before the timed loop: counts each kind once now. `counter` names the kind in the
    // report, `named` is how many the benchmark says live through the measure.
    void Holds(const char* counter, std::size_t named, std::function<std::size_t()> count);
    // Call after the loop: counts each kind again, reports the counts as they were at the end and
    // fails the benchmark on the first count or error line that is not as named; reports the errors and
    // warnings logged too. False when it failed.
    bool Check(benchmark::State& state) const;

private:
    struct Kind {
        std::string counter;
        std::size_t named = 0;
        std::size_t atStart = 0;
        std::function<std::size_t()> count;
    };
    std::vector<Kind> kinds;
};

}  // namespace Bench
