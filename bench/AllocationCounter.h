#pragma once
// Counts heap allocations made through global operator new in the benchmark executable, so a
// benchmark can report allocations per iteration ("allocs" counter), and, apart from them, every block
// taken from the C heap (malloc, calloc, realloc), which also sees the libraries that allocate on their
// own, such as the physics library's aligned allocator.
#include <cstdint>

namespace Bench {

std::uint64_t AllocationCount();
std::uint64_t HeapBlockCount();

// Counts the allocations made while it lives.
class AllocationScope {
public:
    AllocationScope() : start(AllocationCount()) {}
    std::uint64_t Allocations() const { return AllocationCount() - start; }
    std::uint64_t HeapBlocks() const { return HeapBlockCount() - heapStart; }

private:
    std::uint64_t start;
    std::uint64_t heapStart = HeapBlockCount();
};

}  // namespace Bench
