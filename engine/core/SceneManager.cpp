/*
 * Loads, unloads and switches scenes, all owned by the scenes vector. Asynchronous requests only
 * queue a Pending record; Advance later gives each queued record one step through StepLoad or
 * StepUnload and drops those that finish. LoadScene and StepLoad share Build, which runs the
 * registered builder and then activates the objects in two passes. Direct or queued, removal ends
 * in Unload, which also chooses a new active scene when the active one goes.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

SceneManager::SceneManager(World& world) : world(world) {}
SceneManager::~SceneManager() = default;

// Hooks are held back while the builder runs, so no object gets callbacks in a half-made scene. If
// the builder throws, they are resumed before the exception goes on, or the world would stay
// suspended.
void SceneManager::Build(Scene& scene, const SceneBuilder& builder) {
    world.SuspendHooks();
    try {
        builder(scene);
    } catch (...) {
        world.ResumeHooks();
        throw;
    }
    world.ResumeHooks();
    // Every OnCreate of the scene before any OnActivate.
    std::vector<GameObject*> roots = scene.RootObjects();
    scene.activating = true;
    scene.NoteChange();
    for (GameObject* root : roots) world.ActivateHierarchy(*root, ActivationStage::Create);
    // An OnCreate in the first pass may have destroyed a root, so each is checked again here.
    for (GameObject* root : roots)
        if (root->GetLifetime().IsAlive()) world.ActivateHierarchy(*root, ActivationStage::Activate);
    scene.activating = false;
    scene.NoteChange();
}

Scene* SceneManager::LoadScene(const std::string& name) {
    const SceneBuilder* builder = registry.Find(name);
    if (!builder) {
        Log::Error(fmt::format("Scene \"{0}\" cannot be loaded: no scene of that name is registered.", name));
        return nullptr;
    }
    scenes.push_back(std::make_unique<Scene>(world, name, nextHandle++));
    Scene& scene = *scenes.back();
    // The first scene of a run is the active one while its own objects are created.
    if (!activeScene) activeScene.Reset(&scene);
    try {
        Build(scene, *builder);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Scene \"{0}\" failed to build: {1}", name, e.what()));
        // The half-built scene is already in the list and may be the active one, so it needs the
        // full Unload, not just a pop.
        Unload(scene);
        return nullptr;
    }
    scene.loaded = true;
    scene.NoteChange();
    SceneLoaded.Raise(scene, LoadSceneMode::Additive);
    return &scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    Pending p;
    p.operation = std::make_shared<AsyncOperation>(AsyncOperationKind::LoadScene, name);
    p.mode = mode;
    // An unknown name is still queued, marked as failing, so Completed is raised from a later
    // Advance, once the caller has had a chance to subscribe to it.
    if (!registry.Contains(name)) {
        Log::Error(fmt::format("Scene \"{0}\" cannot be loaded: no scene of that name is registered.", name));
        p.failing = true;
    }
    operations.push_back(p);
    return p.operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    for (const auto& s : scenes)
        if (s->Name() == name && s->IsLoaded()) return UnloadSceneAsync(*s);
    Pending p;
    p.operation = std::make_shared<AsyncOperation>(AsyncOperationKind::UnloadScene, name);
    Log::Error(fmt::format("Scene \"{0}\" cannot be unloaded: it is not loaded.", name));
    p.failing = true;
    operations.push_back(p);
    return p.operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    Pending p;
    p.operation = std::make_shared<AsyncOperation>(AsyncOperationKind::UnloadScene, scene.Name());
    if (!scene.IsLoaded()) {
        Log::Error(fmt::format("Scene \"{0}\" cannot be unloaded: it is not loaded.", scene.Name()));
        p.failing = true;
    } else {
        // From now on it reads as not loaded, so a second request fails instead of racing this one.
        scene.loaded = false;
        scene.NoteChange();
        p.scene.Reset(&scene);
    }
    operations.push_back(p);
    return p.operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadUnusedAssets() {
    Pending p;
    p.operation = std::make_shared<AsyncOperation>(AsyncOperationKind::UnloadUnusedAssets, std::string());
    operations.push_back(p);
    return p.operation;
}

Scene* SceneManager::GetActiveScene() const { return activeScene.Get(); }

// Refuses a scene that is waiting to unload, since UnloadSceneAsync has cleared its loaded flag.
// Choosing the scene that is active already succeeds without raising the event.
bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.IsLoaded()) {
        Log::Error(fmt::format("Scene \"{0}\" cannot be made active: it is not loaded.", scene.Name()));
        return false;
    }
    Scene* old = activeScene.Get();
    activeScene.Reset(&scene);
    if (old && old != &scene) ActiveSceneChanged.Raise(*old, scene);
    return true;
}

// Names need not be unique: the earliest added match wins, even one that is waiting to unload.
Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& s : scenes)
        if (s->Name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= SceneCount()) return nullptr;
    return scenes[static_cast<std::size_t>(index)].get();
}

bool SceneManager::MoveGameObjectToScene(GameObject& object, Scene& scene) {
    if (object.Parent()) {
        Log::Error(fmt::format("Only root objects can be moved to another scene; '{0}' has a parent.", object.Name()));
        return false;
    }
    Scene& from = object.GetScene();
    if (&from == &scene) return true;
    const std::uint64_t version = world.NextStructureVersion();
    object.Stamp(version);
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (GameObject* c : o->Children()) stack.push_back(c);
    }
    from.RemoveRoot(object);
    // Every object of the hierarchy is handed over, not just the root, since each carries its own
    // scene pointer. Parent and child links are left alone.
    for (GameObject* o : subtree) {
        scene.Adopt(from.Release(*o));
        o->scene = &scene;
    }
    scene.AddRoot(object);
    object.Stamp(version);
    return true;
}

void SceneManager::Advance() {
    // Only operations queued by now get a step. With three queued and a handler adding a fourth,
    // count stays 3, so the i >= count test below keeps the fourth for the next Advance.
    const std::size_t count = operations.size();
    std::vector<bool> finished(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        // Copy: a handler may queue further operations, which moves the vector.
        Pending p = operations[i];
        bool done = false;
        switch (p.operation->Kind()) {
            case AsyncOperationKind::LoadScene: done = StepLoad(p); break;
            case AsyncOperationKind::UnloadScene: done = StepUnload(p); break;
            case AsyncOperationKind::UnloadUnusedAssets:
                ++assetReleases;
                Finish(p, false);
                done = true;
                break;
        }
        finished[i] = done;
    }
    std::vector<Pending> remaining;
    for (std::size_t i = 0; i < operations.size(); ++i)
        if (i >= count || !finished[i]) remaining.push_back(operations[i]);
    operations.swap(remaining);
}

bool SceneManager::StepLoad(Pending& p) {
    AsyncOperation& op = *p.operation;
    if (p.failing) {
        Finish(p, true);
        return true;
    }
    // With framesToLoad at 2, the first step gives progress 0.45, the second 0.9, and the third
    // goes on to the build. Without allowSceneActivation the load waits at 0.9 and is asked again
    // at each Advance.
    if (op.stepsTaken < framesToLoad) {
        ++op.stepsTaken;
        op.progress = 0.9f * static_cast<float>(op.stepsTaken) / static_cast<float>(framesToLoad);
        return false;
    }
    if (!op.allowSceneActivation) return false;
    const SceneBuilder* builder = registry.Find(op.SceneName());
    if (!builder) {
        Log::Error(fmt::format("Scene \"{0}\" cannot be loaded: no scene of that name is registered.", op.SceneName()));
        Finish(p, true);
        return true;
    }
    scenes.push_back(std::make_unique<Scene>(world, op.SceneName(), nextHandle++));
    Scene& scene = *scenes.back();
    try {
        Build(scene, *builder);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Scene \"{0}\" failed to build: {1}", op.SceneName(), e.what()));
        Unload(scene);
        Finish(p, true);
        return true;
    }
    scene.loaded = true;
    scene.NoteChange();
    if (!activeScene) activeScene.Reset(&scene);
    op.progress = 1.0f;
    SceneLoaded.Raise(scene, p.mode);
    // The other scenes go only after the new one is up. They read as not loaded at once, but their
    // unloads join the end of the queue and run in the next Advance.
    if (p.mode == LoadSceneMode::Single) {
        for (const auto& other : scenes)
            if (other.get() != &scene && other->IsLoaded()) UnloadSceneAsync(*other);
        SetActiveScene(scene);
    }
    Finish(p, false);
    return true;
}

bool SceneManager::StepUnload(Pending& p) {
    Scene* scene = p.scene.Get();
    if (p.failing || !scene) {
        Finish(p, true);
        return true;
    }
    Unload(*scene);
    Finish(p, false);
    return true;
}

// The order lets hooks and handlers run while the scene still exists: notice, teardown,
// SceneUnloaded, and only then the freeing. A scene whose builder threw comes this way too, so it
// raises SceneUnloaded without having raised SceneLoaded.
void SceneManager::Unload(Scene& scene) {
    scene.loaded = false;
    scene.NoteChange();
    world.NotifySceneUnloading(scene);
    std::vector<GameObject*> objects;
    scene.GetAllObjects(objects);
    world.TeardownObjects(objects);
    SceneUnloaded.Raise(scene);
    world.FreeScene(scene);
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    // Takes the scene out of the list but keeps it alive until the return, because
    // ActiveSceneChanged below still passes it by reference.
    std::unique_ptr<Scene> dying;
    if (it != scenes.end()) {
        dying = std::move(*it);
        scenes.erase(it);
    }
    // The first loaded scene in the list takes over. With none left, no scene is active and no
    // event is raised.
    if (activeScene.Get() == &scene || !activeScene) {
        activeScene.Reset();
        for (const auto& s : scenes)
            if (s->IsLoaded()) {
                activeScene.Reset(s.get());
                ActiveSceneChanged.Raise(scene, *s);
                break;
            }
    }
}

void SceneManager::UnloadAll() {
    // Pending operations are dropped without raising Completed. Scenes then go newest first, each
    // Unload shortening the list.
    operations.clear();
    while (!scenes.empty()) Unload(*scenes.back());
}

// The result is written before Completed is raised, so handlers can read it. A failed operation
// keeps the progress it had reached.
void SceneManager::Finish(Pending& p, bool failed) {
    AsyncOperation& op = *p.operation;
    op.done = true;
    op.failed = failed;
    if (!failed) op.progress = 1.0f;
    op.Completed.Raise(op);
}

}  // namespace Engine
