/*
 * Loads and unloads one level scene through a scene process and sets the level up over its root
 * objects. One loading callback receives the scene for set-up, the other ends the load and runs
 * the caller's action. At most one process is held, and starting a new one disposes the old. The
 * callbacks capture this object, so it must stay in place while a process runs.
 */
#include "framework/game/LevelData.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderScale.h"
#include "engine/render/ShaderVariantCollection.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/GameManager.h"
#include "framework/scenes/SceneLoadingProcess.h"
#include "framework/scenes/SceneUnloadingProcess.h"

#include "framework/input/InputManager.h"

namespace QuorvexVR::Application::Game {

LevelData::LevelData() = default;
LevelData::~LevelData() {
    if (sceneProcess) sceneProcess->Dispose();
}
LevelData::LevelData(LevelData&&) noexcept = default;
LevelData& LevelData::operator=(LevelData&&) noexcept = default;

void LevelData::SetGameManager(GameManager* value) { gameManager.Reset(value); }

void LevelData::DisposeSceneProcess() {
    if (!sceneProcess) return;
    // Moved to a local first, so the member is already empty if Dispose leads back here, and this
    // reference lasts until Dispose returns.
    auto process = std::move(sceneProcess);
    sceneProcess = nullptr;
    process->Dispose();
}

void LevelData::LoadLevel(ApplicationManager& application, std::function<void(LevelData&)> levelLoaded) {
    applicationManager = &application;
    levelLoadedAction = std::move(levelLoaded);
    DisposeSceneProcess();
    sceneProcess = std::make_shared<Scenes::SceneLoadingProcess>(
        shaderPack, application, sceneName, true, [this](Engine::Scene* scene) { if (scene) SceneLoaded(*scene); },
        [this](Engine::Scene* scene) { FinishedLoading(scene); }, Scenes::LoadingType::GameLevel);
}

void LevelData::UnLoadLevel(ApplicationManager& application, std::function<void(LevelData&)> gameLevelUnloaded) {
    applicationManager = &application;
    gameLevelUnloadedAction = std::move(gameLevelUnloaded);
    // Drops the manager's hooks on the loading menu before its scene goes, so a closing menu
    // cannot call into it.
    if (auto* manager = GetGameManager()) manager->ClearDoOnSceneLoaded();
    DisposeSceneProcess();
    sceneProcess = std::make_shared<Scenes::SceneUnloadingProcess>(
        application, sceneName, nullptr, [this](Engine::Scene* scene) { FinishedUnloading(scene); });
}

void LevelData::PreWarmShaderPack() {
    if (!shaderPack) {
        Engine::Log::ErrorFormat("{0} : ShaderPack == Null || Skipping PreWarming", sceneName);
        return;
    }
    // Null entries and collections that are already warm are skipped, so a repeated call does not
    // warm those again.
    for (Engine::ShaderVariantCollection* collection : shaderPack->ShaderPackArray)
        if (collection && !collection->IsWarmedUp()) collection->Warm();
}

void LevelData::SceneLoaded(Engine::Scene& scene) {
    // The level is set up over the roots the scene had when it loaded.
    const std::vector<Engine::GameObject*> roots = scene.RootObjects();
    InitializeLevelElements(roots);
}

void LevelData::InitializeLevelElements(const std::vector<Engine::GameObject*>& roots) {
    // Forgets the manager of an earlier load; otherwise InitializeLevelsGameManager could treat
    // the new scene's manager as a surplus one.
    SetGameManager(nullptr);
    // Settled before the loop, because InitializeLevelsCameras reads it for each root.
    useMobileOffset = false;
    if (auto* input = applicationManager ? applicationManager->InputManager() : nullptr; input && input->ShouldUseMobileOffset()) {
        useMobileOffset = true;
        input->SetMobileOffset(mobileCameraOffset);
        input->SetMobileMovement(mobileMovement);
    }
    for (Engine::GameObject* root : roots) {
        InitializeLevelsGameManager(*root);
        InitializeLevelsCameras(*root);
    }
    // Runs after the loop, so all roots have been visited and the cameras moved before the manager
    // is told. Without a manager the quality settings stay as they were.
    if (auto* manager = GetGameManager()) {
        manager->DoOnSceneLoaded(scoringSceneName);
        UpdateQualitySettings();
    }
}

void LevelData::InitializeLevelsGameManager(Engine::GameObject& sceneRootObject) {
    std::vector<GameManager*> managers;
    sceneRootObject.GetComponentsInChildren<GameManager>(managers, true);
    // The first manager found, in root order, is kept; each further one is logged and ignored.
    for (GameManager* manager : managers) {
        if (!GetGameManager()) SetGameManager(manager);
        else Engine::Log::Error("To many GameManagers in this scene.");
    }
}

void LevelData::InitializeLevelsCameras(Engine::GameObject& sceneRootObject) {
    if (!useMobileOffset) return;
    std::vector<Engine::Camera*> cameras;
    sceneRootObject.GetComponentsInChildren<Engine::Camera>(cameras, true);
    for (Engine::Camera* camera : cameras) {
        if (!camera->GetGameObject().CompareTag("MainCamera")) continue;
        // A camera at the scene root has no rig to offset.
        Engine::GameObject* parent = camera->GetGameObject().Parent();
        if (!parent) continue;
        Engine::Transform& rig = parent->GetTransform();
        // Added to the rig's own position, not put in its place: a rig at height 1.0 with an
        // offset of 0.5 ends at 1.5.
        rig.SetLocalPosition(rig.LocalPosition() + mobileCameraOffset);
    }
}

void LevelData::UpdateQualitySettings() {
    Engine::QualitySettings& quality = Engine::QualitySettings::Current();
    quality.SetShadowDistance(shadowDistance);
    quality.SetPixelLightCount(pixelLightCount);
    quality.SetSoftParticles(softParticles);
    // The value is cast as it stands, so its numbering has to match Engine::ShadowQuality.
    quality.SetShadows(static_cast<Engine::ShadowQuality>(shadowQuality));
    quality.SetLodBias(lodBias);
    Engine::RenderScale& render = Engine::RenderScale::Current();
    render.SetEyeTextureResolutionScale(renderScale);
    render.SetRenderViewportScale(renderViewportScale);
    switch (shadowCascades) {
        case ShadowCascades::FourCascades: quality.SetShadowCascades(4); break;
        case ShadowCascades::TwoCascades: quality.SetShadowCascades(2); break;
        case ShadowCascades::NoCascades: quality.SetShadowCascades(0); break;
    }
    // The enum numbers are not sample counts: a cast would pass 3 for X8, where 8 is wanted.
    switch (antiAliasing) {
        case AntiAliasing::disabled: quality.SetAntiAliasing(0); break;
        case AntiAliasing::X2: quality.SetAntiAliasing(2); break;
        case AntiAliasing::X4: quality.SetAntiAliasing(4); break;
        case AntiAliasing::X8: quality.SetAntiAliasing(8); break;
    }
}

void LevelData::FinishedLoading(Engine::Scene*) {
    DisposeSceneProcess();
    if (levelLoadedAction) levelLoadedAction(*this);
}

void LevelData::FinishedUnloading(Engine::Scene*) {
    // Disposed before the action runs, because on a reload that action leads to LoadLevel on this
    // same object, and disposing afterwards would end the new process.
    DisposeSceneProcess();
    if (gameLevelUnloadedAction) gameLevelUnloadedAction(*this);
}

}  // namespace QuorvexVR::Application::Game
