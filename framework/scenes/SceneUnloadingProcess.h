#pragma once
// Unloads a scene, then has the engine release every asset no scene uses any more and collects
// garbage before it reports.
#include <memory>

#include "framework/scenes/SceneProcess.h"

namespace QuorvexVR::Application::Scenes {

class SceneUnloadingProcess final : public SceneProcess {
public:
    SceneUnloadingProcess(ApplicationManager& applicationManager, std::string sceneName,
                          SceneCallback onSceneUnLoadedAction, SceneCallback onFinishedAction);
    ~SceneUnloadingProcess() override;

    using SceneProcess::Dispose;
    bool Register() const override { return sceneUnloaded.IsActive(); }
    void SetRegister(bool value) override;
    void OnUpdate() override;

protected:
    void Dispose(bool disposing) override;

private:
    void OnSceneUnloaded(Engine::Scene& scene);

    Engine::Subscription sceneUnloaded;
    std::shared_ptr<Engine::AsyncOperation> unloadProcess;
    Engine::Handle<Engine::Scene> unloadedScene;
};

}  // namespace QuorvexVR::Application::Scenes
