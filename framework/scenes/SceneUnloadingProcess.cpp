/*
 * Runs an unload as two engine operations in a row: first the scene, then the assets left unused.
 * The scene-unloaded event starts the second, and the per-frame step waits for it to end, collects
 * garbage and reports through the base class. If the first operation fails, the step reports a
 * null scene instead.
 */
#include "framework/scenes/SceneUnloadingProcess.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "framework/app/ApplicationManager.h"

namespace QuorvexVR::Application::Scenes {

SceneUnloadingProcess::SceneUnloadingProcess(ApplicationManager& application, std::string sceneName,
                                             SceneCallback onSceneUnLoadedAction, SceneCallback onFinishedAction)
    : SceneProcess(application, std::move(sceneName), false, false, std::move(onSceneUnLoadedAction),
                   std::move(onFinishedAction)) {
    // Subscribed before the request, so that an unload event raised during the call itself would
    // still be heard.
    SetRegister(true);
    Process = application.GetWorld().GetSceneManager().UnloadSceneAsync(SceneName);
}

SceneUnloadingProcess::~SceneUnloadingProcess() { SetRegister(false); }

void SceneUnloadingProcess::SetRegister(bool value) {
    if (value == Register()) return;
    if (!value) {
        sceneUnloaded.Reset();
        return;
    }
    Engine::World* world = Engine::World::Current();
    if (!world) return;
    using Handler = Engine::Delegate<Engine::Scene&>;
    sceneUnloaded =
        world->GetSceneManager().SceneUnloaded.Subscribe(Handler::Bind<&SceneUnloadingProcess::OnSceneUnloaded>(this));
}

void SceneUnloadingProcess::OnSceneUnloaded(Engine::Scene& scene) {
    // The event covers other scenes too, hence the name check; a pending asset release also stops
    // a second event from starting another.
    if (disposed || scene.Name() != SceneName || unloadProcess) return;
    unloadedScene.Reset(&scene);
    unloadProcess = scene.GetWorld().GetSceneManager().UnloadUnusedAssets();
}

void SceneUnloadingProcess::OnUpdate() {
    if (disposed || !applicationManager) return;
    if (!unloadProcess && Process && Process->IsDone() && Process->Failed()) {
        // Nothing was unloaded (the engine has logged why): report, so the owner goes on.
        failed = true;
        TryToRecordSceneProcessFinished(nullptr);
        SendDoneIfFinished();
        return;
    }
    if (unloadProcess && unloadProcess->IsDone()) {
        // Cleared before reporting, so the next step cannot enter this branch and report again.
        unloadProcess = nullptr;
        applicationManager->GetWorld().GetSceneManager().CollectGarbage();
        TryToRecordSceneProcessFinished(unloadedScene.Get());
        SendDoneIfFinished();
    }
}

void SceneUnloadingProcess::Dispose(bool disposing) {
    // The base call ends the subscription through SetRegister.
    SceneProcess::Dispose(disposing);
    unloadProcess = nullptr;
}

}  // namespace QuorvexVR::Application::Scenes
