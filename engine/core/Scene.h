#pragma once
// A loaded scene: the objects built from one registered scene builder. Owned by the SceneManager;
// refer to it through Handle<Scene>, which reads as none once the scene is unloaded.
//
// Each object knows its place in the scene's ownership list and, for a root, in the root list, so
// releasing one is a constant-time mark; the lists close their gaps later in one pass.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"

namespace Engine {

class GameObject;
class World;

class Scene {
public:
    Scene(World& world, std::string name, int handle);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name; }
    int SceneHandle() const { return handle; }
    bool IsLoaded() const { return loaded; }
    // Whether look-ups across the scenes see its objects: once loaded, and already while its freshly
    // built objects are created and activated, so they find one another then.
    bool IsFindable() const { return loaded || activating; }
    World& GetWorld() const { return *world; }
    // Changes whenever any object of the scene changes as GameObject::HierarchyVersion counts it,
    // an object joins or leaves the scene, or the scene starts or stops being findable.
    std::uint64_t StructureVersion() const { return structureStamp; }
    Lifetime& GetLifetime() { return life; }
    const Lifetime& GetLifetime() const { return life; }

    // A new root object of this scene.
    GameObject& CreateGameObject(std::string objectName);
    const std::vector<GameObject*>& RootObjects() const {
        CloseRootGaps();
        return roots;
    }
    int RootCount() const { return static_cast<int>(roots.size() - rootGaps); }
    // Depth-first over every object of the scene, inactive ones included.
    void GetAllObjects(std::vector<GameObject*>& out) const;

private:
    friend class SceneManager;
    friend class World;
    friend class GameObject;
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void CloseRootGaps() const;
    void CloseObjectGaps();
    void NoteChange();

    World* world;
    std::string name;
    int handle;
    bool loaded = false;
    bool activating = false;
    std::vector<std::unique_ptr<GameObject>> objects;  // ownership, creation order; released ones leave a gap
    mutable std::vector<GameObject*> roots;             // hierarchy order; removed ones leave a gap
    mutable std::size_t rootGaps = 0;
    std::size_t objectGaps = 0;
    std::uint64_t structureStamp = 0;
    Lifetime life;
};

}  // namespace Engine
