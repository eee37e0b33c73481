#pragma once
// The values one world keeps for its keys (see WorldLocal): each made on first use, in the world's
// own store, and destroyed with it, newest first. A value is found by its key's slot number, so a
// look-up is an index, never a search.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class World;

class WorldLocals {
public:
    // The store of `world`, and the current world (World::Current): out of line, so that a key
    // needs no more than this header.
    static WorldLocals& Of(World& world);
    static World* CurrentWorld();

    WorldLocals() = default;
    WorldLocals(const WorldLocals&) = delete;
    WorldLocals& operator=(const WorldLocals&) = delete;
    ~WorldLocals() { Clear(); }

    // The value of `slot`, made by `make()` (which returns a T) the first time it is asked for.
    template <class T, class Make>
    T& Get(std::size_t slot, Make&& make) {
        if (slot < values.size() && values[slot]) return static_cast<Held<T>&>(*values[slot]).value;
        return Add<T>(slot, std::forward<Make>(make));
    }

    // The value of `slot` if it has been made, else none; never makes it.
    template <class T>
    T* Find(std::size_t slot) const {
        if (slot < values.size() && values[slot]) return &static_cast<Held<T>&>(*values[slot]).value;
        return nullptr;
    }

    // Destroys every value, newest first. A value made meanwhile (a destructor asking for another)
    // goes too.
    void Clear();

    // A slot number no other key has; keys take theirs as they are constructed.
    static std::size_t NewSlot();

private:
    struct Value {
        virtual ~Value() = default;
    };
    template <class T>
    struct Held final : Value {
        template <class Make>
        explicit Held(Make&& make) : value(make()) {}
        T value;
    };

    template <class T, class Make>
    T& Add(std::size_t slot, Make&& make) {
        if (slot >= values.size()) values.resize(slot + 1);
        auto held = std::make_unique<Held<T>>(std::forward<Make>(make));
        T& value = held->value;
        values[slot] = std::move(held);
        made.push_back(slot);
        return value;
    }

    std::vector<std::unique_ptr<Value>> values;  // by slot
    std::vector<std::size_t> made;               // slots in the order their values were made
};

}  // namespace Engine
