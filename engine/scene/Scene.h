#pragma once
// A loaded scene: the objects built from one registered scene builder. Owned by the SceneManager;
// refer to it through Handle<Scene>, which reads as none once the scene is unloaded.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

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
    World& GetWorld() const { return *world; }
    Lifetime& GetLifetime() { return life; }
    const Lifetime& GetLifetime() const { return life; }

    // A new root object of this scene.
    GameObject& CreateGameObject(std::string objectName);
    const std::vector<GameObject*>& RootObjects() const { return roots; }
    int RootCount() const { return static_cast<int>(roots.size()); }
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

    World* world;
    std::string name;
    int handle;
    bool loaded = false;
    std::vector<std::unique_ptr<GameObject>> objects;  // ownership, creation order
    std::vector<GameObject*> roots;                     // hierarchy order
    Lifetime life{this};
};

}  // namespace Engine
