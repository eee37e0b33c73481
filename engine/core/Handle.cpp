#include "engine/core/Handle.h"

#include <algorithm>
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
    // Never freed, like the table: a world may be freed during static destruction.
    static auto& order = *new std::vector<std::uint32_t>;
    order.clear();
    for (std::uint32_t at = freeHead; at != NoSlot; at = slots[at].nextFree) order.push_back(at);
    if (order.empty()) return;
    std::sort(order.begin(), order.end());
    for (std::size_t i = 0; i + 1 < order.size(); ++i) slots[order[i]].nextFree = order[i + 1];
    slots[order.back()].nextFree = NoSlot;
    freeHead = order.front();
    freeTail = order.back();
    order.clear();
}

}  // namespace Engine
