#pragma once
// A recycling store of small blocks for routine frames and their scheduling states, and for the
// physics library's own blocks, so starting a routine or moving a body in steady play takes no memory
// from the heap: a block given back is kept on a free list of its size class and handed out again to
// the next request of that class (64 B to 64 KiB). Blocks are 16-byte aligned; requests beyond it go to
// the heap as they are. Lists are per thread (routines and physics run on the main thread; a block
// given back on another thread simply joins that thread's lists). Under AddressSanitizer a kept block
// is poisoned, so a use after it was given back is still reported.
#include <cstddef>

#include "engine/core/BlockAllocator.h"

namespace Engine::FramePool {

void* Allocate(std::size_t bytes);
void Free(void* block, std::size_t bytes) noexcept;
// Blocks of that size class kept for reuse on this thread.
std::size_t KeptBlocks(std::size_t bytes);
// Blocks of that size class this thread has taken from the heap so far, in use or kept.
std::size_t MadeBlocks(std::size_t bytes);
// Takes blocks of that size class from the heap until this thread has made `count` of them, so the
// class serves up to that many at once without the heap: a scene declares its peak at set-up instead
// of reaching each new high during play. Sizes beyond the largest class are ignored.
void Reserve(std::size_t bytes, std::size_t count);

// For std::allocate_shared: the same blocks for a shared state and its control block.
template <class T>
using Allocator = BlockAllocator<T, &Allocate, &Free>;

}  // namespace Engine::FramePool
