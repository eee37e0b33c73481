/*
 * Steps a world until a condition or frame cap stops it, testing both before each frame, and
 * reports speed and heap use.
 */
#include "bench/FrameProbes.h"

namespace Bench {

long long RunWholeFrames(benchmark::State& state, Engine::World& world, long long maxFrames, const std::function<bool()>& done) {
    FrameHeapUse heap;
    long long frames = 0;
    const Clock::time_point start = Clock::now();
    while (!done() && frames < maxFrames) {
        heap.Count([&] { world.Step(); });
        ++frames;
    }
    const double seconds = Seconds(Clock::now() - start);
    const double counted = static_cast<double>(frames);
    state.counters["frames"] = counted;
    state.counters["fps"] = counted / seconds;
    // Divided by frames, not iterations, as one call steps many: 50 allocating frames in 2000 give
    // 2.5%.
    state.counters["allocs/frame"] = static_cast<double>(heap.Allocations()) / counted;
    state.counters["allocFrames%"] = 100.0 * static_cast<double>(heap.AllocatingFrames()) / counted;
    return frames;
}

}  // namespace Bench
