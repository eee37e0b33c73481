#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

Scene::Scene(World& world, std::string name, int handle) : world(&world), name(std::move(name)), handle(handle) {}
Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string objectName) {
    auto made = std::make_unique<GameObject>(*world, *this, std::move(objectName));
    GameObject& o = *made;
    Adopt(std::move(made));
    AddRoot(o);
    world->Index().Add(o);
    o.NoteChange();
    return o;
}

void Scene::NoteChange() { structureStamp = world->NextStructureVersion(); }

namespace {
void Collect(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (GameObject* child : o.Children()) Collect(*child, out);
}
}  // namespace

void Scene::GetAllObjects(std::vector<GameObject*>& out) const {
    for (GameObject* root : roots)
        if (root) Collect(*root, out);
}

void Scene::AddRoot(GameObject& object) {
    // A full list with gaps closes them instead of growing: a scene of steady size (pooled objects
    // leaving and rejoining the roots) never takes memory for its root list again.
    if (rootGaps > 0 && roots.size() == roots.capacity()) CloseRootGaps();
    object.rootSlot = static_cast<std::uint32_t>(roots.size());
    roots.push_back(&object);
}

void Scene::RemoveRoot(GameObject& object) {
    const std::uint32_t slot = object.rootSlot;
    if (slot >= roots.size() || roots[slot] != &object) return;
    object.rootSlot = GameObject::NoSlot;
    if (slot + 1 == roots.size()) {
        roots.pop_back();  // the common case of a root made and then parented at once
    } else {
        roots[slot] = nullptr;
        ++rootGaps;
        // Closing the gaps once half the list is gaps keeps each removal constant time on average.
        if (rootGaps * 2 > roots.size()) CloseRootGaps();
    }
}

void Scene::CloseRootGaps() const {
    if (rootGaps == 0) return;
    std::size_t kept = 0;
    for (GameObject* root : roots) {
        if (!root) continue;
        root->rootSlot = static_cast<std::uint32_t>(kept);
        roots[kept++] = root;
    }
    roots.resize(kept);
    rootGaps = 0;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    if (!object) return;
    if (objectGaps > 0 && objects.size() == objects.capacity()) CloseObjectGaps();
    object->sceneSlot = static_cast<std::uint32_t>(objects.size());
    objects.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    const std::uint32_t slot = object.sceneSlot;
    if (slot >= objects.size() || objects[slot].get() != &object) return nullptr;
    std::unique_ptr<GameObject> out = std::move(objects[slot]);
    object.sceneSlot = GameObject::NoSlot;
    ++objectGaps;
    // Closing the gaps once half the list is gaps keeps each release constant time on average.
    if (objectGaps * 2 > objects.size()) CloseObjectGaps();
    return out;
}

void Scene::CloseObjectGaps() {
    std::size_t kept = 0;
    for (auto& owned : objects) {
        if (!owned) continue;
        owned->sceneSlot = static_cast<std::uint32_t>(kept);
        objects[kept++] = std::move(owned);
    }
    objects.resize(kept);
    objectGaps = 0;
}

}  // namespace Engine
