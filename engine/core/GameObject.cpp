#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject(World& world, Scene& scene, std::string name)
    : scene(&scene), name(std::move(name)), world(&world), types(&world.Types()) {}

GameObject::~GameObject() {
    // In the order they were added, each taken off the list before it is freed, so a look-up from a
    // component's destructor meets neither it nor a gap, and the components after it whole.
    while (!components.empty()) {
        std::unique_ptr<Component> first = std::move(components.front());
        components.erase(components.begin());
        Free(std::move(first));
    }
}

void GameObject::Free(std::unique_ptr<Component> component) {
    // From its destructor on, its class is the one whose destructor runs, not the one it was made
    // as: without a number its type tests are casts, and nothing is learnt from it (Component::As).
    component->typeId = ComponentTypes::NoId;
    component.reset();
}

void GameObject::NoteChange() { Stamp(world->NextStructureVersion()); }

void GameObject::Stamp(std::uint64_t version) {
    for (GameObject* o = this; o; o = o->parent) o->hierarchyStamp = version;
    scene->structureStamp = version;
}

void GameObject::SetName(std::string value) {
    name = std::move(value);
    world->Index().Renamed(*this);
    NoteChange();
}

void GameObject::SetTag(std::string value) {
    tag = std::move(value);
    world->Index().Retagged(*this);
    NoteChange();
}

void GameObject::AddChild(GameObject& child) {
    child.childSlot = static_cast<std::uint32_t>(children.size());
    children.push_back(&child);
}

void GameObject::RemoveChild(GameObject& child) {
    const std::uint32_t at = child.childSlot;
    if (at >= children.size() || children[at] != &child) return;
    children.erase(children.begin() + at);
    // Those after it move up a place (look-ups rank siblings by it).
    for (std::size_t i = at; i < children.size(); ++i) children[i]->childSlot = static_cast<std::uint32_t>(i);
    child.childSlot = NoSlot;
}

void GameObject::SetLayer(int value) {
    if (value < 0 || value >= Layers::Count) {
        Log::Error(fmt::format("A game object's layer must be in [0, 31], not {0}.", value));
        return;
    }
    if (layer == value) return;
    layer = value;
    NoteChange();
    transform.NoteRelayered();
}

void GameObject::SetLayerRecursively(int value) {
    SetLayer(value);
    for (GameObject* child : children) child->SetLayerRecursively(value);
}

void GameObject::RefreshActiveInHierarchy() {
    const bool now = activeSelf && (!parent || parent->activeInHierarchy);
    // Below an object whose flag did not change nothing changes either.
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    // What the change reaches below is stamped with the version its cause took.
    hierarchyStamp = world->StructureVersion();
    for (GameObject* child : children) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    const bool was = activeInHierarchy;
    activeSelf = value;
    NoteChange();
    RefreshActiveInHierarchy();
    if (world->HooksSuspended()) return;
    const bool now = activeInHierarchy;
    if (was == now) return;
    if (now) {
        world->ActivateHierarchy(*this);
    } else {
        world->DeactivateHierarchy(*this);
    }
}

GameObject& GameObject::Root() {
    GameObject* o = this;
    while (o->parent) o = o->parent;
    return *o;
}

bool GameObject::IsDescendantOf(const GameObject& other) const {
    for (const GameObject* o = this; o; o = o->parent)
        if (o == &other) return true;
    return false;
}

namespace {
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (GameObject* child : root.Children()) CollectSubtree(*child, out);
}
}  // namespace

bool GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent) return true;
    if (newParent && newParent->IsDescendantOf(*this)) {
        Log::Error(fmt::format("Cannot make '{0}' a child of '{1}': it would become its own descendant.", name,
                               newParent->Name()));
        return false;
    }
    const bool was = ActiveInHierarchy();
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    const Vector3 scale = transform.LossyScale();

    // Where it leaves and where it arrives change alike.
    const std::uint64_t version = world->NextStructureVersion();
    Stamp(version);
    if (parent) {
        parent->RemoveChild(*this);
    } else {
        scene->RemoveRoot(*this);
    }
    if (newParent && newParent->scene != scene) {
        // The hierarchy moves to the new parent's scene.
        std::vector<GameObject*> subtree;
        CollectSubtree(*this, subtree);
        Scene* from = scene;
        for (GameObject* o : subtree) {
            newParent->scene->Adopt(from->Release(*o));
            o->scene = newParent->scene;
        }
    }
    parent = newParent;
    if (parent) {
        parent->AddChild(*this);
    } else {
        scene->AddRoot(*this);
    }
    Stamp(version);
    RefreshActiveInHierarchy();
    // The world pose changes with the parent even when the local values stay.
    transform.Touch();
    transform.NoteReparented();
    if (worldPositionStays) {
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        const Vector3 parentScale = parent ? parent->transform.LossyScale() : Vector3(1.0f);
        Vector3 local;
        for (int i = 0; i < 3; ++i) local[i] = parentScale[i] == 0.0f ? 0.0f : scale[i] / parentScale[i];
        transform.SetLocalScale(local);
    }
    const bool now = ActiveInHierarchy();
    if (was != now && !world->HooksSuspended()) {
        if (now) {
            world->ActivateHierarchy(*this);
        } else {
            world->DeactivateHierarchy(*this);
        }
    }
    return true;
}

GameObject& GameObject::CreateChild(std::string childName) {
    GameObject& child = scene->CreateGameObject(std::move(childName));
    child.SetParent(this, false);
    return child;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint32_t hooks, Component::Cloner cloner,
                        ComponentTypes::Id typeId) {
    Component& c = *component;
    c.gameObject = this;
    c.hooks = hooks;
    c.cloner = cloner;
    c.typeId = typeId;
    components.push_back(std::move(component));
    NoteChange();
    world->Register(c);
    if (world->HooksSuspended() || !ActiveInHierarchy()) return;
    c.created = true;
    world->SafeCall(c, "OnCreate", [&] { c.OnCreate(); });
    world->ComponentEnabledChanged(c);
}

void GameObject::RefreshLiveHooks() {
    std::uint32_t hooks = HookNone;
    for (const auto& c : components)
        if (c->live) hooks |= c->hooks;
    if (hooks == liveHooks) return;
    liveHooks = hooks;
    world->LiveHooksChanged();
}

void GameObject::SendMessage(std::string_view operation, SendMessageOptions options) {
    SendMessage(operation, NamedCallArguments{}, options);
}

void GameObject::SendMessage(std::string_view operation, const NamedCallArguments& arguments,
                             SendMessageOptions options) {
    bool handled = false;
    // By index: a receiver may add components to this object.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (!c.IsActiveAndEnabled()) continue;
        bool known = false;
        world->SafeCall(c, "SendMessage", [&] { known = c.CallNamedWith(operation, arguments); });
        handled = handled || known;
    }
    if (!handled && options == SendMessageOptions::RequireReceiver)
        Log::Error(fmt::format("SendMessage {0} has no receiver!", operation));
}

}  // namespace Engine
