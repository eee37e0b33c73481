#include "engine/core/ObjectIndex.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {

namespace {
constexpr std::uint32_t NoPlace = 0xFFFFFFFFu;
}  // namespace

ObjectIndex::ObjectIndex(ComponentTypes& types)
    : types(types), names(&GameObject::nameList, &GameObject::nameSlot), tags(&GameObject::tagList, &GameObject::tagSlot) {}

ObjectIndex::~ObjectIndex() = default;

// ---------------------------------------------------------------------------------------------------
// Keeping it

template <class T>
template <class Place>
void ObjectIndex::Members<T>::Leave(std::uint32_t at, Place&& place) {
    // A destroy pass frees many, each from a random place: filling each gap from the end would write
    // a far member too, so the gap waits.
    list[at] = nullptr;
    if (++gaps * 2 > list.size()) Close(place);
}

// Apart from Leave, so that a removal stays a short call that saves no registers.
template <class T>
template <class Place>
[[gnu::noinline]] void ObjectIndex::Members<T>::Close(Place&& place) {
    // Half the list is gaps: one walk closes them all, each member written once, and a look-up
    // never reads more than twice what it may find. A list whose members all left ends empty.
    std::uint32_t kept = 0;
    for (T* member : list)
        if (member) {
            place(*member, kept);
            list[kept++] = member;
        }
    list.erase(list.begin() + kept, list.end());
    gaps = 0;
}

void ObjectIndex::ByKey::Add(GameObject& object, std::string_view key) {
    auto it = ids.find(key);
    if (it == ids.end()) {
        it = ids.emplace(std::string(key), static_cast<std::uint32_t>(lists.size())).first;
        lists.emplace_back();
    }
    auto& members = lists[it->second].list;
    object.*list = it->second;
    object.*slot = static_cast<std::uint32_t>(members.size());
    members.push_back(&object);
}

void ObjectIndex::ByKey::Remove(GameObject& object) {
    if (object.*list == NoPlace) return;
    lists[object.*list].Leave(object.*slot, [&](GameObject& moved, std::uint32_t at) { moved.*slot = at; });
    object.*list = NoPlace;
    object.*slot = NoPlace;
}

const std::vector<GameObject*>* ObjectIndex::ByKey::Find(std::string_view key) const {
    const auto it = ids.find(key);
    return it == ids.end() ? nullptr : &lists[it->second].list;
}

void ObjectIndex::Add(GameObject& object) {
    names.Add(object, object.name);
    tags.Add(object, object.tag);
}

void ObjectIndex::Remove(GameObject& object) {
    names.Remove(object);
    tags.Remove(object);
}

void ObjectIndex::Renamed(GameObject& object) {
    names.Remove(object);
    names.Add(object, object.name);
}

void ObjectIndex::Retagged(GameObject& object) {
    tags.Remove(object);
    tags.Add(object, object.tag);
}

void ObjectIndex::Add(Component& component) {
    const ComponentTypes::Id id = component.typeId;
    if (id >= byType.size()) byType.resize(std::max<std::size_t>(id + 1, types.Count()));
    auto& members = byType[id];
    component.indexSlot = static_cast<std::uint32_t>(members.list.size());
    members.list.push_back(&component);
    // The first of its class since there were none: what is searched by type learns the class now,
    // while there is one to learn it from.
    if (members.list.size() == members.gaps + 1) types.Introduce(component, id);
}

void ObjectIndex::Remove(Component& component) {
    if (component.indexSlot == NoPlace) return;
    byType[component.typeId].Leave(component.indexSlot, [](Component& moved, std::uint32_t at) { moved.indexSlot = at; });
    component.indexSlot = NoPlace;
}

void ObjectIndex::List(ComponentTypes::Conversions& to) {
    types.List(to, [&](ComponentTypes::Id id) -> Component* {
        if (id < byType.size())
            for (Component* c : byType[id].list)
                if (c) return c;
        return nullptr;
    });
}

// ---------------------------------------------------------------------------------------------------
// Walk order

ObjectIndex::Candidate ObjectIndex::At(GameObject& object) {
    std::uint32_t depth = 0;
    for (const GameObject* o = object.parent; o; o = o->parent) ++depth;
    return {&object, depth};
}

bool ObjectIndex::Earlier(const Candidate& first, const Candidate& second) {
    const GameObject* a = first.object;
    const GameObject* b = second.object;
    if (a == b) return false;
    // Scenes are kept in load order, and their handles are handed out in it.
    if (a->scene != b->scene) return a->scene->SceneHandle() < b->scene->SceneHandle();
    // Up to the same depth (an ancestor comes before what is below it), then up to the siblings
    // whose places decide.
    std::uint32_t da = first.depth, db = second.depth;
    for (; da > db; --da) {
        a = a->parent;
        if (a == b) return false;
    }
    for (; db > da; --db) {
        b = b->parent;
        if (a == b) return true;
    }
    while (a->parent != b->parent) {
        a = a->parent;
        b = b->parent;
    }
    return a->parent ? a->childSlot < b->childSlot : a->rootSlot < b->rootSlot;
}

bool ObjectIndex::WalkEarlier(const GameObject& a, const GameObject& b) {
    return Earlier(At(const_cast<GameObject&>(a)), At(const_cast<GameObject&>(b)));
}

bool ObjectIndex::Counts(const GameObject& object, bool includeInactive) {
    return (includeInactive || object.activeInHierarchy) && object.scene->IsFindable();
}

// ---------------------------------------------------------------------------------------------------
// Look-ups

template <class F>
void ObjectIndex::EachCounting(ComponentTypes::Conversions& to, bool includeInactive, F&& take) {
    List(to);
    to.EachMatch([&](ComponentTypes::Id id) {
        if (id >= byType.size()) return;
        const ComponentTypes::Offset offset = to.Known(id);
        for (Component* c : byType[id].list) {
            if (!c || c->destroyPending) continue;
            GameObject& o = *c->gameObject;
            if (Counts(o, includeInactive)) take(Match{c, offset}, o);
        }
    });
}

// On one object the component made first comes first, as in its list.
bool ObjectIndex::Earlier(const Ranked& a, const Ranked& b) {
    if (a.at.object == b.at.object) return a.match.component->sequence < b.match.component->sequence;
    return Earlier(a.at, b.at);
}

ObjectIndex::Match ObjectIndex::FirstOfType(ComponentTypes::Conversions& to, bool includeInactive) {
    Ranked best{};
    EachCounting(to, includeInactive, [&](const Match& match, GameObject& o) {
        const Ranked candidate{match, At(o)};
        if (!best.match.component || Earlier(candidate, best)) best = candidate;
    });
    return best.match;
}

const std::vector<ObjectIndex::Match>& ObjectIndex::OfType(ComponentTypes::Conversions& to, bool includeInactive) {
    ranked.clear();
    EachCounting(to, includeInactive, [&](const Match& match, GameObject& o) { ranked.push_back({match, At(o)}); });
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return Earlier(a, b); });
    matches.clear();
    for (const Ranked& r : ranked) matches.push_back(r.match);
    return matches;
}

GameObject* ObjectIndex::First(const std::vector<GameObject*>* list) const {
    if (!list) return nullptr;
    Candidate best{nullptr, 0};
    for (GameObject* o : *list) {
        if (!o || !Counts(*o, false)) continue;
        const Candidate at = At(*o);
        if (!best.object || Earlier(at, best)) best = at;
    }
    return best.object;
}

GameObject* ObjectIndex::FirstNamed(std::string_view name) const { return First(names.Find(name)); }

GameObject* ObjectIndex::FirstTagged(std::string_view tag) const { return First(tags.Find(tag)); }

void ObjectIndex::Tagged(std::string_view tag, std::vector<GameObject*>& out) {
    const std::vector<GameObject*>* list = tags.Find(tag);
    if (!list) return;
    objects.clear();
    for (GameObject* o : *list)
        if (o && Counts(*o, false)) objects.push_back(At(*o));
    std::sort(objects.begin(), objects.end(), [](const Candidate& a, const Candidate& b) { return Earlier(a, b); });
    for (const Candidate& c : objects) out.push_back(c.object);
}

}  // namespace Engine
