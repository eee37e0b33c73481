#pragma once
// Loaded scenes, additive asynchronous loads and unloads, the active scene, and the loaded and
// unloaded notifications. Operations advance once a frame, after the Tick phase.
//
// A load reaches progress 0.9 after `framesToLoad` steps; with activation allowed, its next step
// builds the scene, runs OnCreate and OnActivate over it, raises SceneLoaded and marks the operation
// done. An unload runs every OnDeactivate, then every OnTeardown, raises SceneUnloaded, frees the
// scene and marks the operation done.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"

namespace Engine {

class GameObject;
class World;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    explicit SceneManager(World& world);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    SceneRegistry& Registry() { return registry; }

    // Builds the named scene now (the first scene of a run). None when the name is unknown.
    Scene* LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Additive);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);
    // Releases assets no loaded scene uses any more; done at its next step.
    std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    // A full garbage collection; a counted no-op here.
    void CollectGarbage() { ++garbageCollections; }

    Scene* GetActiveScene() const;
    bool SetActiveScene(Scene& scene);
    Scene* GetSceneByName(const std::string& name) const;
    int SceneCount() const { return static_cast<int>(scenes.size()); }
    Scene* GetSceneAt(int index) const;
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes; }
    // Moves a root object (and its hierarchy) to another loaded scene.
    bool MoveGameObjectToScene(GameObject& object, Scene& scene);

    Event<Scene&, LoadSceneMode> SceneLoaded;
    Event<Scene&> SceneUnloaded;
    Event<Scene&, Scene&> ActiveSceneChanged;

    int FramesToLoad() const { return framesToLoad; }
    void SetFramesToLoad(int frames) { framesToLoad = frames < 1 ? 1 : frames; }
    int AssetReleases() const { return assetReleases; }
    int GarbageCollections() const { return garbageCollections; }
    bool HasPendingOperations() const { return !operations.empty(); }

    // Engine side: advance every pending operation one step.
    void Advance();
    // Engine side: unload every scene at once (world teardown).
    void UnloadAll();

private:
    struct Pending {
        std::shared_ptr<AsyncOperation> operation;
        Handle<Scene> scene;  // unloads
        LoadSceneMode mode = LoadSceneMode::Additive;
        bool failing = false;
    };
    bool StepLoad(Pending& pending);
    bool StepUnload(Pending& pending);
    void Finish(Pending& pending, bool failed);
    void Build(Scene& scene, const SceneBuilder& builder);
    void Unload(Scene& scene);

    World& world;
    SceneRegistry registry;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::vector<Pending> operations;
    Handle<Scene> activeScene;
    int nextHandle = 1;
    int framesToLoad = 2;
    int assetReleases = 0;
    int garbageCollections = 0;
};

}  // namespace Engine
