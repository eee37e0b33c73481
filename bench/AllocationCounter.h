#pragma once
// Counts heap allocations made through global operator new in the benchmark executable, so a
// benchmark can report allocations per iteration ("allocs" counter).
#include <cstdint>

namespace Bench {

std::uint64_t AllocationCount();

// Counts the allocations made while it lives.
class AllocationScope {
public:
    AllocationScope() : start(AllocationCount()) {}
    std::uint64_t Allocations() const { return AllocationCount() - start; }

private:
    std::uint64_t start;
};

}  // namespace Bench
