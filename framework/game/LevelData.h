#pragma once
// One level of a game: the scene names of the level, its loading scene and its scoring scene, the
// shader packs warmed before it loads, its quality settings, the camera offset and arm-model variant
// of a single-controller headset. Owns at most one scene process at a time and disposes it when that
// process reports completion.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "framework/game/AntiAliasing.h"
#include "framework/game/ShaderVariantArray.h"
#include "framework/game/ShadowCascades.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace QuorvexVR::Application {
class ApplicationManager;
namespace Input::Providers {
enum class MobileMovementType;
}
namespace Scenes {
class SceneProcess;
}
}  // namespace QuorvexVR::Application

namespace QuorvexVR::Application::Game {

class GameManager;

class LevelData {
public:
    static constexpr float FeetToMeters = 0.3048f;
    static constexpr float AverageEyeLevelStanding = 1.524f;

    LevelData();
    ~LevelData();
    LevelData(LevelData&&) noexcept;
    LevelData& operator=(LevelData&&) noexcept;

    std::string loadingSceneName = "LoadGame";
    ShaderVariantArray* loadingScenePack = nullptr;  // configured, read by nothing
    std::string sceneName;
    ShaderVariantArray* shaderPack = nullptr;
    std::string scoringSceneName = "EndGame";
    ShaderVariantArray* scoringScenePack = nullptr;  // configured, read by nothing
    float shadowDistance = 250.0f;
    ShadowCascades shadowCascades = ShadowCascades::TwoCascades;
    int shadowQuality = 0;  // off 0, hard only 1, all 2
    float lodBias = 1.0f;
    float renderViewportScale = 1.0f;
    float renderScale = 1.0f;
    int pixelLightCount = 1;
    Engine::Vector3 mobileCameraOffset{0.0f, AverageEyeLevelStanding, 0.0f};
    AntiAliasing antiAliasing = AntiAliasing::X8;
    bool softParticles = true;
    Input::Providers::MobileMovementType mobileMovement{};  // Default

    void LoadLevel(ApplicationManager& applicationManager, std::function<void(LevelData&)> levelLoaded);
    void UnLoadLevel(ApplicationManager& applicationManager, std::function<void(LevelData&)> gameLevelUnloaded);
    void PreWarmShaderPack();

    // The level scene's game manager, found after the scene loaded; none once it is destroyed.
    GameManager* GetGameManager() const { return gameManager.Get(); }
    void SetGameManager(GameManager* value);

    // The load or unload in progress (none when idle).
    Scenes::SceneProcess* SceneProcess() const { return sceneProcess.get(); }

    // Scene-process callbacks.
    void SceneLoaded(Engine::Scene& scene);
    void FinishedLoading(Engine::Scene* scene);
    void FinishedUnloading(Engine::Scene* scene);

private:
    void InitializeLevelElements(const std::vector<Engine::GameObject*>& roots);
    void InitializeLevelsGameManager(Engine::GameObject& sceneRootObject);
    void InitializeLevelsCameras(Engine::GameObject& sceneRootObject);
    void UpdateQualitySettings();
    void DisposeSceneProcess();

    std::function<void(LevelData&)> levelLoadedAction;
    std::function<void(LevelData&)> gameLevelUnloadedAction;
    std::shared_ptr<Scenes::SceneProcess> sceneProcess;
    Engine::Handle<GameManager> gameManager;
    ApplicationManager* applicationManager = nullptr;
    bool useMobileOffset = false;
};

}  // namespace QuorvexVR::Application::Game
