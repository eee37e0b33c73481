#include "engine/core/HandleTable.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace Engine {

LifeToken HandleTable::Acquire(void* owner) {
    std::uint32_t index = freeHead;
    if (index != NoSlot) {
        freeHead = slots[index].nextFree;
        if (freeHead == NoSlot) freeTail = NoSlot;
    } else {
        if (size == capacity) {
            const std::uint32_t grown = std::max<std::uint32_t>(1024, capacity * 2);
            Slot* bigger = new Slot[grown];
            std::copy(slots, slots + size, bigger);
            delete[] slots;
            slots = bigger;
            capacity = grown;
        }
        index = size++;
    }
    Slot& slot = slots[index];
    slot.owner = owner;
    slot.nextFree = NoSlot;
    return {index, slot.generation};
}

void HandleTable::Expire(std::uint32_t index) {
    Slot& slot = slots[index];
    if (!slot.owner) return;
    slot.owner = nullptr;
    ++slot.generation;
}

void HandleTable::Release(std::uint32_t index) {
    Expire(index);
    if (slots[index].generation == 0) return;  // generations ran out: retired
    // Oldest first, so reuse spreads over the free slots and each one's generations last.
    slots[index].nextFree = NoSlot;
    if (freeTail == NoSlot) {
        freeHead = index;
    } else {
        slots[freeTail].nextFree = index;
    }
    freeTail = index;
}

void HandleTable::SortFree() {
    // Each free slot is still taken once before any is taken again, so generations last as long.
    // A mark per slot, then the marks in index order: the cost is the free slots and a bit per slot of
    // the table, where a sort of a level's worth of freed slots took a few percent of a whole round.
    // Never freed, like the table: a world may be freed during static destruction.
    static auto& marks = *new std::vector<std::uint64_t>;
    if (freeHead == NoSlot) return;
    marks.assign((size + 63) / 64, 0);
    for (std::uint32_t at = freeHead; at != NoSlot; at = slots[at].nextFree) marks[at / 64] |= std::uint64_t{1} << (at % 64);
    std::uint32_t tail = NoSlot;
    for (std::size_t word = 0; word < marks.size(); ++word) {
        for (std::uint64_t bits = marks[word]; bits != 0; bits &= bits - 1) {
            const auto at = static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
            if (tail == NoSlot)
                freeHead = at;
            else
                slots[tail].nextFree = at;
            tail = at;
        }
    }
    slots[tail].nextFree = NoSlot;
    freeTail = tail;
}

}  // namespace Engine
