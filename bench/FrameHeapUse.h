#pragma once
#include <cstdint>

#include <benchmark/benchmark.h>

#include "bench/AllocationScope.h"

namespace Bench {

// The heap use of the frames a benchmark steps, reported per iteration (a frame each) as "allocs"
// (operator new), "allocFrames" (the frames that allocate at all) and "heapBlocks" (C heap blocks).
class FrameHeapUse {
public:
    // Runs one frame (`step`) and counts what it allocated.
    template <class Step>
    void Count(Step&& step) {
        AllocationScope scope;
        step();
        Add(scope);
    }
    void Report(benchmark::State& state) const;
    // Report, and fail the benchmark (SkipWithError, which the release test run reports) when any
    // frame allocated: a steady frame allocates nothing, so an allocation there is a fault to find
    // (VELMORA_ALLOC_TRACE shows where), not a cost to measure.
    void ReportSteady(benchmark::State& state) const;
    std::uint64_t Allocations() const { return allocations; }
    std::uint64_t AllocatingFrames() const { return allocatingFrames; }

private:
    void Add(const AllocationScope& scope);

    std::uint64_t allocations = 0;
    std::uint64_t allocatingFrames = 0;
    std::uint64_t heapBlocks = 0;
};

}  // namespace Bench
