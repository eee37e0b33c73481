#pragma once
// Counts heap allocations made through global operator new in the benchmark executable, so a
// benchmark can report allocations per iteration ("allocs" counter), and, apart from them, every block
// taken from the C heap (malloc, calloc, realloc), which also sees the libraries that allocate on their
// own, such as the physics library's aligned allocator.
//
// To find where a steady frame still allocates, run the benchmark with VELMORA_ALLOC_TRACE set: every
// operator new made while an AllocationScope lives then writes its call stack to standard error
// (frames as "binary(+offset)", for addr2line -f -C -e binary offset).
#include <cstdint>

namespace Bench {

std::uint64_t AllocationCount();
std::uint64_t HeapBlockCount();
// Starts or stops writing the call stack of each operator new, when VELMORA_ALLOC_TRACE is set.
void TraceAllocations(bool on);

}  // namespace Bench
