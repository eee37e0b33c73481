#include "framework/scenes/SceneProcess.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "framework/app/ApplicationManager.h"

namespace QuorvexVR::Application::Scenes {

SceneProcess::SceneProcess(ApplicationManager& application, std::string sceneName, bool shouldLoad, bool activeScene,
                           SceneCallback onSceneManagerFinished, SceneCallback onFinished)
    : activeScene(activeScene),
      shouldLoad(shouldLoad),
      applicationManager(&application),
      onSceneManagerFinished(std::move(onSceneManagerFinished)),
      onFinished(std::move(onFinished)),
      SceneName(std::move(sceneName)) {
    onUpdate = application.OnUpdate.Subscribe(Engine::Delegate<>::Bind<&SceneProcess::StepFromEvent>(this));
}

// Dropped without Dispose, the subscription still ends with the process.
SceneProcess::~SceneProcess() = default;

void SceneProcess::StepFromEvent() {
    if (disposed) return;
    // The owner may drop its reference from the completion callback inside this step.
    auto keep = weak_from_this().lock();
    OnUpdate();
}

void SceneProcess::Dispose(bool disposing) {
    if (disposed) return;
    if (disposing) {
        onUpdate.Reset();
        SetRegister(false);
        // A raise that began before this call may still reach the process: keep it alive until the
        // next frame.
        if (auto self = weak_from_this().lock(); self && applicationManager)
            disposedProcesses.In(applicationManager->GetWorld()).push_back(std::move(self));
    }
    applicationManager = nullptr;
    onSceneManagerFinished = nullptr;
    onFinished = nullptr;
    SceneName.clear();
    disposed = true;
}

void SceneProcess::ReleaseDisposed(Engine::World& world) {
    std::vector<std::shared_ptr<SceneProcess>>& disposed = disposedProcesses.In(world);
    auto released = std::move(disposed);
    disposed.clear();
    released.clear();
}

void SceneProcess::TryToRecordSceneProcessFinished(Engine::Scene* scene) {
    SetRegister(false);
    if (activeScene && scene && applicationManager) applicationManager->GetWorld().GetSceneManager().SetActiveScene(*scene);
    sceneManagerFinished = true;
    currentScene.Reset(scene);
    if (onSceneManagerFinished) onSceneManagerFinished(scene);
}

bool SceneProcess::SceneLoadedState() const {
    Engine::Scene* scene = currentScene.Get();
    return scene && scene->IsLoaded();
}

bool SceneProcess::SendDoneIfFinished() {
    if (!sceneManagerFinished || !onFinished || !Process || !Process->IsDone()) return false;
    // A failed operation reports too, so its owner goes on instead of waiting for ever.
    if (!failed && SceneLoadedState() != shouldLoad) return false;
    SceneCallback finished = std::move(onFinished);
    onFinished = nullptr;
    finished(currentScene.Get());
    return true;
}

}  // namespace QuorvexVR::Application::Scenes
