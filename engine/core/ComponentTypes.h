#pragma once
// Which component classes convert to which, learnt once per pair and kept by the world, so a type
// test (GetComponent<T>, FindObjectsOfType<T>, a subsystem by type) reads a table instead of
// casting each component.
//
// Every class the world meets, a component's own class or one asked for, gets a small number here.
// Whether a component whose own class is C converts to T, and where in it the T sits, is the same
// for every object of class C (its layout is fixed), so it is found once, by a cast of the first
// component of C asked about, and kept in T's table under C. A class reached by two type records
// (possible across shared libraries) gets two numbers, which costs room but no answer.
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

    // How the own classes of components convert to one class T.
    class Conversions {
    public:
        // The offset of T in `component`, whose own class is `concrete`: learnt on first ask.
        Offset In(Component& component, Id concrete) {
            const Offset known = concrete < offsets.size() ? offsets[concrete] : Unknown;
            return known != Unknown ? known : Learn(component, concrete);
        }
        Offset Known(Id concrete) const { return concrete < offsets.size() ? offsets[concrete] : Unknown; }
        // Once listed: every own class known to convert to T, in the order they were learnt.
        const std::vector<Id>& Matches() const { return matches; }
        bool Listed() const { return listed; }

    private:
        friend class ComponentTypes;
        Offset Learn(Component& component, Id concrete);
        Offset (*probe)(Component&) = nullptr;
        std::vector<Offset> offsets;
        std::vector<Id> matches;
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

    // The table of conversions to T. It stays where it is for the world's life.
    template <class T>
    Conversions& To() {
        Conversions& to = Row(IdOf<T>());
        if (!to.probe) to.probe = &Probe<T>;
        return to;
    }

    // `component` as a T, exactly as dynamic_cast<T*> would give it.
    template <class T>
    static T* Apply(Component* component, Offset offset) {
        if (offset == None) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }

    // Marks `to` as searched by type across the world: from now on each own class is learnt as soon
    // as a component of it is known (`sample` gives a live one of a class, or none), and Matches()
    // holds those that convert.
    template <class Sample>
    void List(Conversions& to, Sample&& sample) {
        if (to.listed) return;
        for (Id concrete = 0; concrete < Count(); ++concrete) {
            Offset known = to.Known(concrete);
            if (known == Unknown)
                if (Component* c = sample(concrete)) known = to.Learn(*c, concrete);
            if (known != Unknown && known != None) to.matches.push_back(concrete);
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
    Conversions& Row(Id id);

    struct Slot {
        const std::type_info* type = nullptr;
        Id id = NoId;
    };
    std::vector<Slot> slots;  // open addressing on the type record's address, at most half full
    std::vector<const std::type_info*> types;
    std::vector<std::unique_ptr<Conversions>> rows;
    std::vector<Conversions*> listedRows;
};

}  // namespace Engine
