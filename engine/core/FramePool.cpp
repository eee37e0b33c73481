/*
 * Turns a byte count into a power-of-two size class and serves it from a per-thread stack, last
 * block returned first out. Allocate and Free each work the class out anew, so a block must come
 * back with a size of the class it was requested in. Reserve fills the same stacks ahead of time
 * by passing new heap blocks through Free.
 */
#include "engine/core/FramePool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VELMORA_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VELMORA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VELMORA_POISON(p, n) ((void)(p), (void)(n))
#define VELMORA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Engine::FramePool {

namespace {

// Classes of 64, 128, ... 65536 bytes.
constexpr std::size_t Smallest = 64;
constexpr int Classes = 11;

struct FreeBlock {
    FreeBlock* next;
};

// 65 bytes fail the 64 test and land in class 1 (128); 0 bytes gets class 0, and 65537 gets -1,
// which callers send to the heap.
int ClassOf(std::size_t bytes) {
    std::size_t size = Smallest;
    for (int c = 0; c < Classes; ++c, size *= 2)
        if (bytes <= size) return c;
    return -1;
}

std::size_t SizeOf(int c) { return Smallest << c; }

// A thread's kept blocks, given back to the heap when the thread ends. A block that comes back after
// that (an object torn down later than this thread's locals) goes to the heap at once.
struct Lists {
    FreeBlock* kept[Classes] = {};
    std::size_t count[Classes] = {};
    std::size_t made[Classes] = {};
    ~Lists();
};

// Kept outside Lists so it can still be read once the destructor of `lists` has run.
thread_local bool closed = false;
thread_local Lists lists;

Lists::~Lists() {
    closed = true;
    for (int c = 0; c < Classes; ++c)
        while (FreeBlock* block = kept[c]) {
            VELMORA_UNPOISON(block, SizeOf(c));
            kept[c] = block->next;
            ::operator delete(block);
        }
}

}  // namespace

void* Allocate(std::size_t bytes) {
    const int c = ClassOf(bytes);
    if (c < 0) return ::operator new(bytes);
    if (!closed)
        if (FreeBlock* block = lists.kept[c]) {
            // The link lies inside the poisoned block, so unpoisoning must precede reading `next`.
            VELMORA_UNPOISON(block, SizeOf(c));
            lists.kept[c] = block->next;
            --lists.count[c];
            return block;
        }
    void* block = ::operator new(SizeOf(c));
    if (!closed) ++lists.made[c];
    return block;
}

void Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    const int c = ClassOf(bytes);
    if (c < 0 || closed) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = lists.kept[c];
    lists.kept[c] = free;
    ++lists.count[c];
    // Poisoned last, since the link above is written into the block itself.
    VELMORA_POISON(block, SizeOf(c));
}

std::size_t KeptBlocks(std::size_t bytes) {
    const int c = ClassOf(bytes);
    return c < 0 || closed ? 0 : lists.count[c];
}

std::size_t MadeBlocks(std::size_t bytes) {
    const int c = ClassOf(bytes);
    return c < 0 || closed ? 0 : lists.made[c];
}

void Reserve(std::size_t bytes, std::size_t count) {
    const int c = ClassOf(bytes);
    if (c < 0 || closed) return;
    // Blocks in use count too: with 3 made, a count of 5 adds 2.
    while (lists.made[c] < count) {
        ++lists.made[c];
        Free(::operator new(SizeOf(c)), SizeOf(c));
    }
}

}  // namespace Engine::FramePool
