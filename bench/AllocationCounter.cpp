/*
 * Replaces the program's global operator new and delete and the C heap's malloc, calloc and
 * realloc with versions that hand each request on, the allocating ones raising a process-wide
 * counter first. Both forms of operator new take their memory from the malloc defined here, so one
 * call raises both counters. Freeing lowers neither counter, so a caller measures a stretch of
 * work by comparing two readings.
 */
#include "bench/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> heapBlocks{0};

const bool traceRequested = std::getenv("VELMORA_ALLOC_TRACE") != nullptr;
bool tracing = false;
// The stack walk may itself allocate (the unwinder loads on first use): those are not traced.
bool inTrace = false;

void TraceOne(std::size_t size) {
    if (!tracing || inTrace) return;
    inTrace = true;
    void* frames[48];
    const int count = backtrace(frames, 48);
    char head[64];
    const int length = std::snprintf(head, sizeof head, "allocation of %zu bytes:\n", size);
    // Written straight to the descriptor, as backtrace_symbols_fd does, because neither takes
    // memory from the heap being counted.
    if (length > 0) (void)!write(STDERR_FILENO, head, static_cast<std::size_t>(length));
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    inTrace = false;
}
}  // namespace

namespace Bench {
std::uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }
std::uint64_t HeapBlockCount() { return heapBlocks.load(std::memory_order_relaxed); }
void TraceAllocations(bool on) { tracing = on && traceRequested; }
}  // namespace Bench

// The C heap's entry points, counted and passed on to the C library's own allocator, which free()
// still pairs with.
extern "C" {
// Calling these names instead of malloc, calloc and realloc keeps the replacements below from
// calling themselves.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);

void* malloc(std::size_t size) {
    heapBlocks.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    heapBlocks.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) {
    // Counted per call, even when the block is resized in place.
    heapBlocks.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(block, size);
}
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    TraceOne(size);
    // malloc may return null for zero bytes, which would pass for a failure here, so a request for
    // 0 asks for 1.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Counting is left to the single-object form, so an array adds one, not two.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    TraceOne(size);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
