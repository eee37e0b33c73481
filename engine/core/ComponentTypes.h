#pragma once
// Which component classes convert to which, learnt once per pair and kept by the world, so a type
// test (GetComponent<T>, FindObjectsOfType<T>, a subsystem by type) reads a table instead of
// casting each component.
//
// Every class the world meets, a component's own class or one asked for, gets a small number here.
// Whether a component whose own class is C converts to T, and where in it the T sits, is the same
// for every object of class C (its layout is fixed), so it is found once, by a cast of the first
// component of C asked about, and kept in T's row of the table under C. A class reached by two type
// records (possible across shared libraries) gets two numbers, which costs room but no answer.
//
// The table has room made with the world for every class and every asked-for class a game of this
// size names, so a class first asked about in the middle of play (at a contact, say) takes nothing
// from the heap; past that room it grows.
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

namespace Engine {

class Component;

class ComponentTypes {
public:
    using Id = std::uint32_t;
    // Where the T sits in a component, in bytes from its Component part; None when it has no T.
    using Offset = std::int32_t;
    static constexpr Offset None = INT32_MIN;
    static constexpr Offset Unknown = INT32_MIN + 1;
    static constexpr Id NoId = 0xFFFFFFFFu;

    // How the own classes of components convert to one class T: its row of the table.
    class Conversions {
    public:
        // The offset of T in `component`, whose own class is `concrete`: learnt on first ask.
        Offset In(Component& component, Id concrete) {
            const Offset known = Known(concrete);
            return known != Unknown ? known : Learn(component, concrete);
        }
        Offset Known(Id concrete) const { return concrete < width ? offsets[concrete] : Unknown; }
        // Once listed: every own class known to convert to T, in the order they were learnt.
        template <class F>
        void EachMatch(F&& visit) const {
            for (std::uint32_t i = 0; i < matchCount; ++i) visit(i < few.size() ? few[i] : more[i - few.size()]);
        }
        bool Listed() const { return listed; }

    private:
        friend class ComponentTypes;
        Offset Learn(Component& component, Id concrete);
        void AddMatch(Id concrete);

        Offset* offsets = nullptr;  // `width` entries of the world's table
        Id width = 0;
        Offset (*probe)(Component&) = nullptr;
        // Most classes are reached from a handful of own classes; the rest go on the heap.
        std::array<Id, 16> few{};
        std::vector<Id> more;
        std::uint32_t matchCount = 0;
        bool listed = false;
    };

    ComponentTypes();
    ComponentTypes(const ComponentTypes&) = delete;
    ComponentTypes& operator=(const ComponentTypes&) = delete;
    ~ComponentTypes();

    template <class T>
    Id IdOf() {
        return IdOf(typeid(T));
    }
    Id IdOf(const std::type_info& type) {
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = Hash(type) & mask;; i = (i + 1) & mask) {
            if (slots[i].type == &type) return slots[i].id;
            if (!slots[i].type) return Add(type, i);
        }
    }
    Id Count() const { return static_cast<Id>(types.size()); }

    // The row of conversions to T. It stays where it is for the world's life.
    template <class T>
    Conversions& To() {
        const Id id = IdOf<T>();
        if (Conversions* to = rows[id]) return *to;
        return MakeRow(id, &Probe<T>);
    }

    // `component` as a T, exactly as dynamic_cast<T*> would give it.
    template <class T>
    static T* Apply(Component* component, Offset offset) {
        if (offset == None) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }

    // Marks `to` as searched by type across the world: from now on each own class is learnt as soon
    // as a component of it is known (`sample` gives a live one of a class, or none), and EachMatch
    // visits those that convert.
    template <class Sample>
    void List(Conversions& to, Sample&& sample) {
        if (to.listed) return;
        for (Id concrete = 0; concrete < Count(); ++concrete) {
            Offset known = to.Known(concrete);
            if (known == Unknown)
                if (Component* c = sample(concrete)) known = to.Learn(*c, concrete);
            if (known != Unknown && known != None) to.AddMatch(concrete);
        }
        to.listed = true;
        listedRows.push_back(&to);
    }
    // A component of own class `concrete` is known again after none was: what is listed learns it.
    void Introduce(Component& component, Id concrete);

private:
    template <class T>
    static Offset Probe(Component& component) {
        T* t = dynamic_cast<T*>(&component);
        if (!t) return None;
        return static_cast<Offset>(reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(&component));
    }
    static std::size_t Hash(const std::type_info& type) {
        // Type records are at least 8 bytes apart; the multiply spreads their addresses' low bits.
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(&type) >> 3) * 0x9E3779B97F4A7C15ull >> 32);
    }
    Id Add(const std::type_info& type, std::size_t slot);
    Conversions& MakeRow(Id id, Offset (*probe)(Component&));
    // Lays the table out again `width` wide with room for `rowRoom` rows, keeping every entry.
    void Relayout(Id newWidth, std::size_t rowRoom);

    struct Slot {
        const std::type_info* type = nullptr;
        Id id = NoId;
    };
    std::vector<Slot> slots;  // open addressing on the type record's address, at most half full
    std::vector<const std::type_info*> types;
    std::vector<Conversions*> rows;  // by class; none for a class never asked for
    // The rows themselves, in blocks that never move, and their entries: row k's are the `width`
    // entries from k * width.
    std::vector<std::unique_ptr<Conversions[]>> rowBlocks;
    std::size_t rowCount = 0;
    std::vector<Offset> table;
    Id width = 0;
    std::vector<Conversions*> listedRows;
};

}  // namespace Engine
