#include "engine/core/Handle.h"

#include <algorithm>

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

}  // namespace Engine
