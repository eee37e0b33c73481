#pragma once
// A standard allocator over one of the engine's stores of recycled blocks (its Allocate and Free), so
// a container or a shared state takes its memory from that store instead of the C heap.
#include <cstddef>

namespace Engine {

template <class T, void* (*Take)(std::size_t), void (*Give)(void*, std::size_t) noexcept>
struct BlockAllocator {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = BlockAllocator<U, Take, Give>;
    };
    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U, Take, Give>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const BlockAllocator<U, Take, Give>&) const noexcept {
        return true;
    }
};

}  // namespace Engine
