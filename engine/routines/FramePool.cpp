#include "engine/routines/FramePool.h"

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

// Plain pointers only: nothing to destroy at thread exit, so a block given back late (by a world
// torn down after this thread's locals) still finds its list.
thread_local FreeBlock* kept[Classes] = {};
thread_local std::size_t keptCount[Classes] = {};

int ClassOf(std::size_t bytes) {
    std::size_t size = Smallest;
    for (int c = 0; c < Classes; ++c, size *= 2)
        if (bytes <= size) return c;
    return -1;
}

std::size_t SizeOf(int c) { return Smallest << c; }

}  // namespace

void* Allocate(std::size_t bytes) {
    const int c = ClassOf(bytes);
    if (c < 0) return ::operator new(bytes);
    if (FreeBlock* block = kept[c]) {
        VELMORA_UNPOISON(block, SizeOf(c));
        kept[c] = block->next;
        --keptCount[c];
        return block;
    }
    return ::operator new(SizeOf(c));
}

void Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    const int c = ClassOf(bytes);
    if (c < 0) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = kept[c];
    kept[c] = free;
    ++keptCount[c];
    VELMORA_POISON(block, SizeOf(c));
}

std::size_t KeptBlocks(std::size_t bytes) {
    const int c = ClassOf(bytes);
    return c < 0 ? 0 : keptCount[c];
}

}  // namespace Engine::FramePool
