/*
 * Sums each frame's heap figures from its AllocationScope, then turns the totals into benchmark
 * counters and, for steady frames, a verdict.
 */
#include "bench/FrameHeapUse.h"

#include <fmt/format.h>

namespace Bench {

void FrameHeapUse::Add(const AllocationScope& scope) {
    allocations += scope.Allocations();
    allocatingFrames += scope.Allocations() > 0 ? 1 : 0;
    heapBlocks += scope.HeapBlocks();
}

void FrameHeapUse::Report(benchmark::State& state) const {
    // kAvgIterations divides by the iteration count: 900 allocations over 3600 iterations show as
    // 0.25.
    const auto perFrame = [](std::uint64_t total) {
        return benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
    };
    state.counters["allocs"] = perFrame(allocations);
    state.counters["allocFrames"] = perFrame(allocatingFrames);
    state.counters["heapBlocks"] = perFrame(heapBlocks);
}

void FrameHeapUse::ReportSteady(benchmark::State& state) const {
    Report(state);
    // An error already set keeps its own message. C heap blocks alone do not fail the run.
    if (allocations == 0 || state.error_occurred()) return;
    state.SkipWithError(fmt::format("{0} allocation(s) in {1} steady frame(s); none may allocate", allocations,
                                    allocatingFrames)
                            .c_str());
}

}  // namespace Bench
