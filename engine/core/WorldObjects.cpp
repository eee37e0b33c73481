// Objects made: new ones, copies of an object or a prefab, and destroys asked for.
#include "engine/core/World.h"

#include <exception>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"

namespace Engine {

Scene& World::SceneForNewRoots() {
    Scene* scene = sceneManager->GetActiveScene();
    if (!scene) {
        // Code that makes objects before any scene exists (tests, tools) gets an empty scene of its own.
        sceneManager->Registry().Register("Untitled", [](Scene&) {});
        scene = sceneManager->LoadScene("Untitled");
    }
    return *scene;
}

GameObject& World::CreateGameObject(std::string name) { return SceneForNewRoots().CreateGameObject(std::move(name)); }

GameObject* World::CloneHierarchy(GameObject& original, GameObject* parent, Scene& scene,
                                  ComponentCopy::Hierarchy& copies, bool root) {
    GameObject& copy = scene.CreateGameObject(root ? original.Name() + "(Clone)" : original.Name());
    copy.SetTag(original.tag);
    copy.layer = original.layer;
    copy.activeSelf = original.activeSelf;
    copy.RefreshActiveInHierarchy();
    if (parent) copy.SetParent(parent, false);
    Transform& t = copy.GetTransform();
    t.SetLocalPosition(original.GetTransform().LocalPosition());
    t.SetLocalRotation(original.GetTransform().LocalRotation());
    t.SetLocalScale(original.GetTransform().LocalScale());
    copies.Add(original.GetLifetime().Token(), copy.GetLifetime().Token());
    for (const auto& c : original.components) {
        if (c->tornDown) continue;
        if (!c->cloner) {
            Log::Error(fmt::format("{0} on '{1}' cannot be copied; the copy goes without it.", c->TypeName(), original.Name()));
            continue;
        }
        const Component::Cloner clone = c->cloner;
        std::unique_ptr<Component> made;
        {
            const ComponentCopy::One copying(copies);
            made = clone(*c);
        }
        Component* raw = made.get();
        copies.Add(c->GetLifetime().Token(), raw->GetLifetime().Token());
        // Class numbers are each world's own: a copy from another world takes this one's for its class.
        const ComponentTypes::Id typeId = copy.types == original.types ? c->typeId : copy.types->IdOf(typeid(*raw));
        copy.Attach(std::move(made), c->hooks, c->cloner, typeId);
    }
    for (GameObject* child : original.children) CloneHierarchy(*child, &copy, scene, copies, false);
    return &copy;
}

GameObject* World::Instantiate(GameObject& original, GameObject* parent) {
    return InstantiateCopy(original, parent, nullptr);
}

GameObject* World::Instantiate(GameObject& original, const Vector3& position, const Quaternion& rotation,
                               GameObject* parent) {
    const std::pair<Vector3, Quaternion> pose(position, rotation);
    return InstantiateCopy(original, parent, &pose);
}

GameObject* World::InstantiateCopy(GameObject& original, GameObject* parent, const std::pair<Vector3, Quaternion>* pose) {
    Scene* scene = parent ? &parent->GetScene() : sceneManager->GetActiveScene();
    // With no scene active the copy goes beside its original, but never into another world.
    if (!scene) scene = original.world == this ? &original.GetScene() : &SceneForNewRoots();
    SuspendHooks();
    ComponentCopy::Hierarchy copies;
    // Parented only once copied, so a copy placed under its own original is not copied into itself.
    GameObject* copy = CloneHierarchy(original, nullptr, *scene, copies, true);
    copies.Retarget();
    if (parent) copy->SetParent(parent, false);
    if (pose) copy->GetTransform().SetPositionAndRotation(pose->first, pose->second);
    ResumeHooks();
    ActivateHierarchy(*copy);
    return copy;
}

GameObject* World::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                               GameObject* parent) {
    GameObject& root = parent ? parent->GetScene().CreateGameObject(prefab.name + "(Clone)")
                              : CreateGameObject(prefab.name + "(Clone)");
    SuspendHooks();
    if (parent) root.SetParent(parent, false);
    root.GetTransform().SetPositionAndRotation(position, rotation);
    try {
        if (prefab.build) prefab.build(root);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Building '{0}' failed: {1}", prefab.name, e.what()));
    }
    ResumeHooks();
    ActivateHierarchy(root);
    return &root;
}

void World::Destroy(GameObject& object, float delay) {
    if (delay <= 0.0f) object.destroyPending = true;
    destroys.push_back({Handle<GameObject>(&object), {}, delay <= 0.0f ? -1.0 : time.time + delay});
}

void World::Destroy(Component& component, float delay) {
    if (delay <= 0.0f) {
        component.destroyPending = true;
        // Look-ups pass over it from now on.
        component.gameObject->NoteChange();
    }
    destroys.push_back({{}, Handle<Component>(&component), delay <= 0.0f ? -1.0 : time.time + delay});
}

}  // namespace Engine
