#pragma once
// What the world's look-ups by type, name and tag are served from: the components of each own
// class, and the objects of each name and of each tag, kept as objects and components come and go
// and as names and tags change. A look-up reads only the lists that can hold an answer, keeps what
// counts (active unless asked otherwise, in a findable scene, not marked for destroy) and gives it
// in the order a walk of the loaded scenes meets it: scenes in load order, each depth-first.
// A member that goes leaves a gap in its list, so a destroy writes its own place and nothing else;
// the gaps are closed, in place order, once they are half the list.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentTypes.h"

namespace Engine {

class Component;
class GameObject;

class ObjectIndex {
public:
    // A component that counts, with where the asked-for class sits in it.
    struct Match {
        Component* component = nullptr;
        ComponentTypes::Offset offset = ComponentTypes::None;
    };

    explicit ObjectIndex(ComponentTypes& types);
    ObjectIndex(const ObjectIndex&) = delete;
    ObjectIndex& operator=(const ObjectIndex&) = delete;
    ~ObjectIndex();

    // The first of the components that convert to `to`'s class, or none.
    Match FirstOfType(ComponentTypes::Conversions& to, bool includeInactive);
    // All of them; valid until the next look-up.
    const std::vector<Match>& OfType(ComponentTypes::Conversions& to, bool includeInactive);
    GameObject* FirstNamed(std::string_view name) const;
    GameObject* FirstTagged(std::string_view tag) const;
    void Tagged(std::string_view tag, std::vector<GameObject*>& out);

    // Engine side: an object or a component comes or goes, a name or a tag changes.
    void Add(GameObject& object);
    void Remove(GameObject& object);
    void Add(Component& component);
    void Remove(Component& component);
    void Renamed(GameObject& object);
    void Retagged(GameObject& object);

    // Whether `a` comes before `b` in a walk of the loaded scenes.
    static bool WalkEarlier(const GameObject& a, const GameObject& b);

private:
    // The members of one list, in no order (a look-up ranks what it finds), with gaps where members
    // left (none), never more gaps than members.
    template <class T>
    struct Members {
        std::vector<T*> list;
        std::uint32_t gaps = 0;
        // Empties the place `at`; `place(member, at)` tells a member that it moved to `at`.
        template <class Place>
        void Leave(std::uint32_t at, Place&& place);
        template <class Place>
        void Close(Place&& place);
    };
    // Objects by a string of theirs (a name or a tag); each object knows its list and its place in it.
    class ByKey {
    public:
        ByKey(std::uint32_t GameObject::*list, std::uint32_t GameObject::*slot) : list(list), slot(slot) {}
        void Add(GameObject& object, std::string_view key);
        void Remove(GameObject& object);
        const std::vector<GameObject*>* Find(std::string_view key) const;

    private:
        struct Hash {
            using is_transparent = void;
            std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
        };
        // Lists are kept when they empty, so a name that comes and goes takes no room again.
        std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> ids;
        std::vector<Members<GameObject>> lists;
        std::uint32_t GameObject::*list;
        std::uint32_t GameObject::*slot;
    };
    struct Candidate {
        GameObject* object = nullptr;
        std::uint32_t depth = 0;
    };
    struct Ranked {
        Match match;
        Candidate at;
    };
    static Candidate At(GameObject& object);
    static bool Earlier(const Candidate& a, const Candidate& b);
    static bool Earlier(const Ranked& a, const Ranked& b);
    // Calls `take` with every component converting to `to`'s class that counts, and its object.
    template <class F>
    void EachCounting(ComponentTypes::Conversions& to, bool includeInactive, F&& take);
    static bool Counts(const GameObject& object, bool includeInactive);
    GameObject* First(const std::vector<GameObject*>* list) const;
    // The conversions to `to`'s class of every own class known, from now on kept as classes come.
    void List(ComponentTypes::Conversions& to);

    ComponentTypes& types;
    std::vector<Members<Component>> byType;  // by own class
    ByKey names;
    ByKey tags;
    std::vector<Ranked> ranked;
    std::vector<Match> matches;
    std::vector<Candidate> objects;
};

}  // namespace Engine
