#pragma once
// Loads a scene additively: warms the shader packs, loads with activation held until the engine has
// the scene ready (0.9), hands the scene to the time-sliced set-up, then reports.
#include <memory>
#include <optional>

#include "engine/core/SceneManager.h"
#include "engine/routines/Generator.h"
#include "framework/scenes/LoadingType.h"
#include "framework/scenes/SceneProcess.h"
#include "framework/scenes/SetupSceneTask.h"

namespace QuorvexVR::Application::Scenes {

class SceneLoadingProcess final : public SceneProcess {
public:
    // Starts at once; first stepped at the next OnUpdate raise.
    SceneLoadingProcess(const Game::ShaderVariantArray* shaderVariantArray, ApplicationManager& applicationManager,
                        std::string sceneName, bool makeActiveScene, SceneCallback onSceneLoadedAction,
                        SceneCallback onFinishedAction, LoadingType loadingType);
    ~SceneLoadingProcess() override;

    using SceneProcess::Dispose;
    bool Register() const override { return sceneLoaded.IsActive(); }
    void SetRegister(bool value) override;
    void OnUpdate() override;

    bool MoveTaskWarm();
    bool MoveTaskLoad();

protected:
    void Dispose(bool disposing) override;

private:
    Engine::Generator<int> SetUpScene(LoadingType loadingType);
    void OnSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode);

    Time::TimeManager* timeManager = nullptr;
    const Game::ShaderVariantArray* shaderVariantArray;
    Engine::Generator<int> setUpSceneEnumerator;
    Engine::Subscription sceneLoaded;
    std::unique_ptr<SetupSceneTask> setupSceneTask;
    Engine::Handle<Engine::Scene> processScene;
};

}  // namespace QuorvexVR::Application::Scenes
