#pragma once
// Checked references across objects. Every scene object, component, scene and scene operation holds a
// slot in one table for as long as it lives; a Handle keeps the slot's index and the generation the
// slot had when the handle was made. Expiring the target (its end-of-frame destroy, or freeing it)
// bumps the generation, so every handle to it reads as none from then on, and the slot goes back to be
// reused. A handle is 8 bytes of plain data: copying it touches no counter and nothing is allocated;
// the table itself grows only past its high-water mark. Freed slots are reused oldest first, and a
// slot whose generations run out is retired, so no stale handle can ever match a later object.
//
// Like the rest of the engine this runs on the frame thread only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

#include "engine/core/HandleId.h"
#include "engine/core/HandleTable.h"

namespace Engine {

// The handle keeps, beside the slot, where its T sits relative to the slot's Lifetime, so reading it
// needs no complete T and no cast.
template <class T>
class Handle : public HandleId {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : HandleId(other) {
        offset = 0;
        if (U* target = other.Get()) offset = OffsetFromOwner(static_cast<T*>(target));
    }

    void Reset(T* target = nullptr) {
        index = 0;
        generation = 0;
        offset = 0;
        if (!target) return;
        const auto& life = target->GetLifetime();
        const LifeToken token = life.Token();
        index = token.index;
        generation = token.generation;
        // While the target lives its slot points at this very Lifetime, so the distance is taken
        // without reading the slot: making handles to many objects at once (a destroy of each) then
        // waits on no slot. Once the target is gone the handle reads none whatever the distance.
        offset = Distance(target, &life);
    }
    T* Get() const {
        if (generation == 0) return nullptr;
        const HandleTable::Slot& slot = HandleTable::At(index);
        if (slot.generation != generation) return nullptr;
        return reinterpret_cast<T*>(static_cast<char*>(slot.owner) + offset);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    // True when a target was set and has since been destroyed.
    bool IsDestroyed() const { return LifeToken{index, generation}.Expired(); }

private:
    template <class U> friend class Handle;
    std::int16_t OffsetFromOwner(const T* target) const {
        const HandleTable::Slot& slot = HandleTable::At(index);
        if (!slot.owner || slot.generation != generation) return 0;
        return Distance(target, slot.owner);
    }
    static std::int16_t Distance(const T* target, const void* owner) {
        const std::ptrdiff_t delta = reinterpret_cast<const char*>(target) - static_cast<const char*>(owner);
        // A class with over 32 KB between its engine base's Lifetime and the T is not a design this serves.
        if (delta < INT16_MIN || delta > INT16_MAX) std::abort();
        return static_cast<std::int16_t>(delta);
    }
};

}  // namespace Engine
