#pragma once
// A scene load or unload: a plain object that subscribes to the application object's OnUpdate when it
// is created, is stepped once per frame until its work is done, reports completion through a one-shot
// callback, and is disposed by its owner.
//
// Create processes with std::make_shared and keep them in a shared_ptr. Disposing one (even from its
// own completion callback, which runs inside its own step) unsubscribes it at once, but its memory is
// kept until the application object's next frame, because an event raise that began before the
// disposal may still call it; ReleaseDisposed frees them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/Subscription.h"
#include "engine/core/WorldLocal.h"

namespace QuorvexVR::Application {
class ApplicationManager;
}

namespace QuorvexVR::Application::Scenes {

class SceneProcess : public std::enable_shared_from_this<SceneProcess> {
public:
    // The scene worked on; none after an unload (the scene is gone) or a failed operation.
    using SceneCallback = std::function<void(Engine::Scene*)>;

    SceneProcess(const SceneProcess&) = delete;
    SceneProcess& operator=(const SceneProcess&) = delete;
    virtual ~SceneProcess();

    // Stops stepping and listening and drops the references; idempotent.
    void Dispose() { Dispose(true); }
    virtual bool Register() const = 0;
    virtual void SetRegister(bool value) = 0;
    virtual void OnUpdate() = 0;

    bool IsSceneWorkingOn(const std::string& sceneName) const { return SceneName == sceneName; }
    const std::string& GetSceneName() const { return SceneName; }
    bool SceneManagerFinished() const { return sceneManagerFinished; }
    Engine::Scene* CurrentScene() const { return currentScene.Get(); }
    bool IsDisposed() const { return disposed; }
    // The engine operation failed (an unknown scene, or a scene that was not loaded); the process
    // still reports completion so its owner does not wait for ever.
    bool Failed() const { return failed; }

    // Frees the processes of `world` disposed before the current frame's OnUpdate raise.
    static void ReleaseDisposed(Engine::World& world);

protected:
    SceneProcess(ApplicationManager& applicationManager, std::string sceneName, bool shouldLoad, bool activeScene,
                 SceneCallback onSceneManagerFinished, SceneCallback onFinished);
    virtual void Dispose(bool disposing);

    void TryToRecordSceneProcessFinished(Engine::Scene* scene);
    bool SendDoneIfFinished();
    bool SceneLoadedState() const;

    bool activeScene;
    bool shouldLoad;
    std::shared_ptr<Engine::AsyncOperation> Process;
    bool disposed = false;
    ApplicationManager* applicationManager;
    SceneCallback onSceneManagerFinished;
    SceneCallback onFinished;
    std::string SceneName;
    bool sceneManagerFinished = false;
    Engine::Handle<Engine::Scene> currentScene;
    bool failed = false;

private:
    void StepFromEvent();

    Engine::Subscription onUpdate;
    static inline const Engine::WorldLocal<std::vector<std::shared_ptr<SceneProcess>>> disposedProcesses;
};

}  // namespace QuorvexVR::Application::Scenes
