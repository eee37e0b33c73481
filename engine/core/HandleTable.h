#pragma once
// The one table of slots every checked reference reads (see Handle): a slot per living object, its
// generation bumped when the object expires, freed slots reused oldest first. Runs on the frame
// thread only.
#include <cstdint>

namespace Engine {

// Which slot, and which use of it. Generation 0 is "no target".
struct LifeToken {
    std::uint32_t index = 0;
    std::uint16_t generation = 0;

    inline bool Alive() const;
    // A target was set and has since gone.
    bool Expired() const { return generation != 0 && !Alive(); }
};

class HandleTable {
public:
    struct Slot {
        void* owner = nullptr;  // the Lifetime of the object; none once expired
        std::uint16_t generation = 1;
        std::uint32_t nextFree = 0;
    };

    static LifeToken Acquire(void* owner);
    // Handles read none from now on; the slot stays held by its owner.
    static void Expire(std::uint32_t index);
    // The owner is gone: the slot goes back to the free list.
    static void Release(std::uint32_t index);
    // Puts the free slots in index order, so the objects made next (a scene after the one just freed)
    // take their slots in order and their handles are read in order, not all over the table.
    static void SortFree();
    static const Slot& At(std::uint32_t index) { return slots[index]; }

private:
    static constexpr std::uint32_t NoSlot = 0xFFFFFFFFu;
    inline static Slot* slots = nullptr;  // never freed: handles may be read during static destruction
    inline static std::uint32_t size = 0;
    inline static std::uint32_t capacity = 0;
    inline static std::uint32_t freeHead = NoSlot;
    inline static std::uint32_t freeTail = NoSlot;
};

inline bool LifeToken::Alive() const { return generation != 0 && HandleTable::At(index).generation == generation; }

}  // namespace Engine
