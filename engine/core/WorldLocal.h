#pragma once
// State that lasts as long as a run: a class's registered instance, class-level events, flags and
// counters that outlive scene loads, the set of things already logged once. The executable runs one
// world a run, so "the run" is the world's life: each world has a value of its own for every key,
// made on first use and destroyed with the world (after its scenes and subsystems), and two worlds
// in one process never see each other's.
//
// A WorldLocal<T> is only the key: a constant, usually a static member of the class the state belongs
// to. A component reads its own world's value (`key.In(GetWorld())`); code that has no world at hand
// reads the current one's through `*key` or `key->`, the way Time and Random do (`InCurrent()` where
// no world running is an answer, not a fault).
//
//     static inline const Engine::WorldLocal<Engine::Event<int>> ScoreUpdated;
//     static inline const Engine::WorldLocal<bool> loggedIn{false};
#include <cstddef>
#include <stdexcept>
#include <type_traits>

#include "engine/core/WorldLocals.h"

namespace Engine {

template <class T>
class WorldLocal {
public:
    // Each world's value starts as T{}.
    WorldLocal() : slot(WorldLocals::NewSlot()) {}
    // Each world's value starts as `initial` (for plain values: flags, counters, settings).
    explicit WorldLocal(T initial)
        requires std::is_trivially_copyable_v<T>
        : slot(WorldLocals::NewSlot()), initial(initial) {}
    WorldLocal(const WorldLocal&) = delete;
    WorldLocal& operator=(const WorldLocal&) = delete;

    T& In(World& world) const {
        return WorldLocals::Of(world).template Get<T>(slot, [this]() -> T { return Initial(); });
    }
    // The current world's value.
    T& operator*() const { return In(CurrentWorld()); }
    T* operator->() const { return &In(CurrentWorld()); }
    // The current world's value, or none when no world runs.
    T* InCurrent() const {
        World* world = WorldLocals::CurrentWorld();
        return world ? &In(*world) : nullptr;
    }
    // The current world's value if something has made it; none otherwise, or when no world runs.
    // A look-up that only reads (is there an instance yet?) takes nothing from the heap this way,
    // however late in a run it first comes.
    const T* FoundInCurrent() const {
        World* world = WorldLocals::CurrentWorld();
        return world ? WorldLocals::Of(*world).template Find<T>(slot) : nullptr;
    }

private:
    struct NoInitial {};
    static constexpr bool KeepsInitial = std::is_trivially_copyable_v<T>;

    T Initial() const {
        if constexpr (KeepsInitial) return initial;
        else return T{};
    }
    static World& CurrentWorld() {
        World* world = WorldLocals::CurrentWorld();
        if (!world) throw std::logic_error("state kept by the world was asked for with no world running");
        return *world;
    }

    std::size_t slot;
    [[no_unique_address]] std::conditional_t<KeepsInitial, T, NoInitial> initial{};
};

}  // namespace Engine
