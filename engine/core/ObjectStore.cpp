#include "engine/core/ObjectStore.h"

#include <algorithm>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_STORE_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_STORE_FROM_HEAP 1
#endif
#endif

namespace Engine::ObjectStore {

#if defined(VELMORA_STORE_FROM_HEAP)

void* Allocate(std::size_t bytes) { return ::operator new(bytes); }
void Free(void* block, std::size_t) noexcept { ::operator delete(block); }
void Tidy() {}
std::size_t KeptBlocks(std::size_t) { return 0; }

#else

namespace {

constexpr std::size_t Step = 16;
constexpr std::size_t Largest = 2048;
constexpr std::size_t Classes = Largest / Step;
constexpr std::size_t SlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// One thread's classes: the free list, and what is left of the slab being cut. Slabs are never given
// back: the store holds what the busiest moment needed, and objects freed during static destruction
// still have somewhere to go.
struct Lists {
    FreeBlock* kept[Classes];
    std::size_t count[Classes];
    char* cursor[Classes];
    char* end[Classes];
    // The list took blocks since it was last put in order.
    bool untidy[Classes];
};

thread_local Lists lists{};

std::size_t ClassOf(std::size_t bytes) { return (bytes + Step - 1) / Step - 1; }

}  // namespace

void* Allocate(std::size_t bytes) {
    if (bytes == 0 || bytes > Largest) return ::operator new(bytes);
    const std::size_t c = ClassOf(bytes);
    if (FreeBlock* block = lists.kept[c]) {
        lists.kept[c] = block->next;
        --lists.count[c];
        return block;
    }
    const std::size_t size = (c + 1) * Step;
    if (static_cast<std::size_t>(lists.end[c] - lists.cursor[c]) < size) {
        lists.cursor[c] = static_cast<char*>(::operator new(SlabBytes));
        lists.end[c] = lists.cursor[c] + SlabBytes / size * size;
    }
    void* block = lists.cursor[c];
    lists.cursor[c] += size;
    return block;
}

void Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes == 0 || bytes > Largest) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(bytes);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = lists.kept[c];
    lists.kept[c] = free;
    ++lists.count[c];
    lists.untidy[c] = true;
}

void Tidy() {
    // Kept between calls and never freed, like the slabs: a scene may be freed during static
    // destruction.
    thread_local auto& order = *new std::vector<FreeBlock*>;
    for (std::size_t c = 0; c < Classes; ++c) {
        if (!lists.untidy[c]) continue;
        lists.untidy[c] = false;
        order.clear();
        for (FreeBlock* b = lists.kept[c]; b; b = b->next) order.push_back(b);
        std::sort(order.begin(), order.end(), std::less<FreeBlock*>());
        FreeBlock* next = nullptr;
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            (*it)->next = next;
            next = *it;
        }
        lists.kept[c] = next;
    }
    order.clear();
}

std::size_t KeptBlocks(std::size_t bytes) { return bytes == 0 || bytes > Largest ? 0 : lists.count[ClassOf(bytes)]; }

#endif

}  // namespace Engine::ObjectStore
