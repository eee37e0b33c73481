#pragma once
// Where components and game objects live: blocks of one size class (16-byte steps up to 2 KiB) are cut
// in order from slabs of their own, so the components a scene makes one after another sit side by side
// and a hook loop over them walks memory in order instead of jumping round the heap. A freed block goes
// on its class's free list and is handed out again to the next object of that size, so destroying
// many objects gives nothing back to the C heap one block at a time. Larger objects go to the heap.
// Free lists are last in, first out, so after a scene is freed they hold its blocks in whatever order
// it let them go; Tidy puts every list that grew since back in address order, so the next scene's
// objects are cut in order again, as from a fresh slab.
// Lists are per thread (objects are made and freed on the main thread; a block freed on another thread
// joins that thread's lists). Under AddressSanitizer every block comes from the heap and goes back to
// it, so a use after free is still reported as one.
#include <cstddef>
#include <new>

#include "engine/core/BlockAllocator.h"

namespace Engine::ObjectStore {

void* Allocate(std::size_t bytes);
void Free(void* block, std::size_t bytes) noexcept;
// Sorts the free lists that took blocks since the last call by address, lowest handed out first.
void Tidy();
// Blocks of that size class on this thread's free list (0 for sizes the store does not keep).
std::size_t KeptBlocks(std::size_t bytes);

// For the small lists an object keeps beside it (its components): their blocks come and go with the
// object's, without a trip through the C heap each.
template <class T>
using Allocator = BlockAllocator<T, &Allocate, &Free>;

// Base giving a class (and the classes derived from it) the store's blocks.
struct Stored {
    static void* operator new(std::size_t bytes) { return Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { Free(block, bytes); }
    // Over-aligned types keep the heap's aligned blocks.
    static void* operator new(std::size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }
};

}  // namespace Engine::ObjectStore
