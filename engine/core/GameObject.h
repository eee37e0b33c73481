#pragma once
// Scene objects: a name, tag and layer, an active flag, a place in the transform hierarchy of one
// scene, and ordered components. Objects are owned by their scene and freed by the engine at the end
// of the frame they are destroyed in; keep references to them in Handle<GameObject>.
//
// Active-in-hierarchy is kept up to date by every change of an active flag or a parent (for the
// subtree below it), so reading it never walks the parents.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Handle.h"
#include "engine/core/Lifetime.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;
class World;

class GameObject : public ObjectStore::Stored {
public:
    GameObject(World& world, Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return name; }
    void SetName(std::string value);
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value);
    bool CompareTag(std::string_view value) const { return tag == value; }
    int Layer() const { return layer; }
    void SetLayer(int value);
    // Sets the layer of this object and every descendant.
    void SetLayerRecursively(int value);

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Flips the flag first, then runs OnActivate or OnDeactivate depth-first over the objects whose
    // active-in-hierarchy state changed.
    void SetActive(bool value);

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene& GetScene() const { return *scene; }
    World& GetWorld() const { return *world; }
    Lifetime& GetLifetime() { return life; }
    const Lifetime& GetLifetime() const { return life; }
    bool IsDestroyPending() const { return destroyPending; }
    // The hooks its live components override, kept as each goes live or not (so the physics world
    // knows who hears its colliders without a look at the components).
    std::uint32_t LiveHooks() const { return liveHooks; }
    // Changes whenever something in this object's hierarchy (the object and everything below it)
    // changes in a way a look-up would see: an object made, destroyed or moved, activated or
    // deactivated (here or by an ancestor), a component added, destroyed or marked for destroy, a
    // name, tag or layer set. What keeps what it found below an object compares this with the value
    // it saw then. Whether a component is enabled is not part of it: read IsActiveAndEnabled.
    std::uint64_t HierarchyVersion() const { return hierarchyStamp; }

    // Hierarchy.
    GameObject* Parent() const { return parent; }
    const std::vector<GameObject*>& Children() const { return children; }
    GameObject& Root();
    // Moves this object under `newParent` (none: a root of its scene). Keeps the world placement or
    // the local one; an object cannot become its own descendant.
    bool SetParent(GameObject* newParent, bool worldPositionStays = true);
    GameObject& CreateChild(std::string childName);
    bool IsDescendantOf(const GameObject& other) const;  // true for itself

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Component::Cloner cloner = nullptr;
        if constexpr (std::is_copy_constructible_v<T>) {
            cloner = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        }
        Attach(std::move(component), HookFlagsOf<T>(), cloner, types->IdOf<T>());
        return ref;
    }

    // Type tests read the world's table of conversions (ComponentTypes): a component marked for
    // destroy is passed over, the rest come in component order.
    template <class T>
    T* GetComponent() const {
        return First<T>(types->To<T>());
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        Collect<T>(types->To<T>(), out);
    }
    // Self first, then up the parent chain. Without includeInactive only active objects count.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        ComponentTypes::Conversions& to = types->To<T>();
        for (const GameObject* o = this; o; o = o->parent)
            if (includeInactive || o->ActiveInHierarchy())
                if (T* t = o->First<T>(to)) return t;
        return nullptr;
    }
    // Self first, then depth-first through the children in order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return FirstBelow<T>(types->To<T>(), includeInactive);
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        CollectBelow<T>(types->To<T>(), out, includeInactive);
    }
    // A component leaves this list before it is freed, so a reader, the type tests above among them,
    // never meets a gap or a component whose destructor runs.
    using ComponentList = std::vector<std::unique_ptr<Component>, ObjectStore::Allocator<std::unique_ptr<Component>>>;
    const ComponentList& Components() const { return components; }

    // Calls the operation `name` on every active and enabled component that knows it, in component
    // order, with `arguments`; logs when none does, unless told no receiver is required.
    void SendMessage(std::string_view operation, SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessage(std::string_view operation, const NamedCallArguments& arguments,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);

private:
    friend class Component;
    friend class ObjectIndex;
    friend class World;
    friend class Scene;
    friend class Transform;
    friend class SceneManager;
    void Attach(std::unique_ptr<Component> component, std::uint32_t hooks, Component::Cloner cloner,
                ComponentTypes::Id typeId);
    // Frees a component already taken off its list.
    static void Free(std::unique_ptr<Component> component);
    template <class T>
    T* First(ComponentTypes::Conversions& to) const {
        for (const auto& c : components) {
            const ComponentTypes::Offset offset = to.In(*c, c->typeId);
            if (offset != ComponentTypes::None && !c->destroyPending) return ComponentTypes::Apply<T>(c.get(), offset);
        }
        return nullptr;
    }
    template <class T>
    void Collect(ComponentTypes::Conversions& to, std::vector<T*>& out) const {
        for (const auto& c : components) {
            const ComponentTypes::Offset offset = to.In(*c, c->typeId);
            if (offset != ComponentTypes::None && !c->destroyPending) out.push_back(ComponentTypes::Apply<T>(c.get(), offset));
        }
    }
    template <class T>
    T* FirstBelow(ComponentTypes::Conversions& to, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = First<T>(to)) return t;
        for (const GameObject* child : children)
            if (T* t = child->FirstBelow<T>(to, includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void CollectBelow(ComponentTypes::Conversions& to, std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        Collect<T>(to, out);
        for (const GameObject* child : children) child->CollectBelow<T>(to, out, includeInactive);
    }
    // Recomputes the cached flag here and, where it changed, below.
    void RefreshActiveInHierarchy();
    void RefreshLiveHooks();
    void AddChild(GameObject& child);
    void RemoveChild(GameObject& child);
    // Stamps this object, its ancestors and its scene with a new structure version (NoteChange), or
    // with one already taken (Stamp: a move stamps where it leaves and where it arrives alike).
    void NoteChange();
    void Stamp(std::uint64_t version);
    static constexpr std::uint32_t NoSlot = 0xFFFFFFFFu;

    // What a destroy reads (and the hierarchy walks) comes first, so it shares as few cache lines as
    // it can; the transform's cached poses, which it does not read, come last.
    Lifetime life;
    Scene* scene;
    GameObject* parent = nullptr;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyPending = false;
    std::uint32_t liveHooks = HookNone;
    std::uint32_t sceneSlot = NoSlot;  // place in the scene's ownership list
    std::uint32_t rootSlot = NoSlot;   // place in the scene's root list while a root
    std::uint32_t childSlot = NoSlot;  // place in the parent's children while it has one
    std::vector<GameObject*> children;
    ComponentList components;
    std::string name;
    std::string tag = "Untagged";
    std::uint64_t hierarchyStamp = 0;
    // Lists of the world's index by name and by tag, and places in them.
    std::uint32_t nameList = NoSlot, nameSlot = NoSlot, tagList = NoSlot, tagSlot = NoSlot;
    World* world;
    ComponentTypes* types;  // the world's
    Transform transform{*this};
};

template <class T> T* Component::GetComponent() const { return gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> void Component::GetComponents(std::vector<T*>& out) const { gameObject->GetComponents<T>(out); }
template <class T> void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    gameObject->GetComponentsInChildren<T>(out, includeInactive);
}
template <class T> T* Component::As() const {
    Component& self = const_cast<Component&>(*this);
    return ComponentTypes::Apply<T>(&self, gameObject->types->To<T>().In(self, typeId));
}

}  // namespace Engine
