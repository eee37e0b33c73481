/*
 * Owns a scene's objects in one list and keeps its top-level objects, as plain pointers, in a
 * second. Release and Adopt touch ownership alone, and RemoveRoot and AddRoot the root list alone,
 * so a caller moving an object must keep both in step.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {

Scene::Scene(World& world, std::string name, int handle) : world(&world), name(std::move(name)), handle(handle) {}
Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string objectName) {
    objects.push_back(std::make_unique<GameObject>(*world, *this, std::move(objectName)));
    GameObject& o = *objects.back();
    roots.push_back(&o);
    return o;
}

namespace {
void Collect(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (GameObject* child : o.Children()) Collect(*child, out);
}
}  // namespace

// Appends to out without clearing it, each parent ahead of its children.
void Scene::GetAllObjects(std::vector<GameObject*>& out) const {
    for (GameObject* root : roots) Collect(*root, out);
}

void Scene::AddRoot(GameObject& object) { roots.push_back(&object); }
void Scene::RemoveRoot(GameObject& object) {
    auto it = std::find(roots.begin(), roots.end(), &object);
    if (it != roots.end()) roots.erase(it);
}
void Scene::Adopt(std::unique_ptr<GameObject> object) {
    if (object) objects.push_back(std::move(object));
}
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if (it->get() == &object) {
            // Moved out first, since erasing a slot that still held the object would destroy it.
            auto out = std::move(*it);
            objects.erase(it);
            return out;
        }
    }
    return nullptr;
}

}  // namespace Engine
