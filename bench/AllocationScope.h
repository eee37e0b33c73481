/*
 * Reads both running counters when a scope begins and subtracts those readings when asked, so the
 * results cover the whole process, other threads included.
 */
#pragma once
#include <cstdint>

#include "bench/AllocationCounter.h"

namespace Bench {

// Counts the allocations made while it lives.
class AllocationScope {
public:
    AllocationScope() : start(AllocationCount()) { TraceAllocations(true); }
    ~AllocationScope() { TraceAllocations(false); }
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;
    // With start at 100 and the counter now at 103, this gives 3.
    std::uint64_t Allocations() const { return AllocationCount() - start; }
    std::uint64_t HeapBlocks() const { return HeapBlockCount() - heapStart; }

private:
    std::uint64_t start;
    std::uint64_t heapStart = HeapBlockCount();
};

}  // namespace Bench
