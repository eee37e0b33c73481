#pragma once
// The manager of the user-interface pieces that live for the whole run in the first scene: the pause
// menu, the loading status that drives loading menus, the loading indicator, and the transition
// object a menu hands over to survive a scene change. Configured on the application object.
// It also turns the controller's app button and the system back key into pause, resume and quit.
#include <memory>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/Subscription.h"
#include "framework/app/BaseManager.h"
#include "framework/ui/LoadingIndicator.h"
#include "framework/ui/LoadingStatus.h"
#include "framework/ui/Pausing/PauseMenu.h"

namespace QuorvexVR::Application::UI {

class UIManager final : public BaseManager {
public:
    static constexpr const char* ApplicationManagerSceneName = "ApplicationManager";

    // Settings of the first scene.
    Engine::Handle<Pausing::PauseMenu> pauseMenu;
    // The indicator's template object (carrying a LoadingIndicator), instantiated when needed.
    Engine::Handle<Engine::GameObject> loadingIndicatorTemplate;

    ~UIManager() override;

    void OnAwake(ApplicationManager& applicationManager) override;
    void OnStart();
    void BackButtonInputPressed(bool pressed);
    // The quit request: only on Android, where it asks a headset with its own quit interface to show
    // it and otherwise quits.
    void MoveTaskToBack();
    void DisplayPauseScreen();
    void DoOnDestroy();

    Pausing::PauseMenu* PauseMenu() const { return pauseMenu.Get(); }
    bool IsInGameThatCanOpenPauseMenu() const;
    Loading::LoadingStatus* LoadingStatus() const { return loadingStatus.get(); }
    void SetLoadingStatus(std::unique_ptr<Loading::LoadingStatus> value) { loadingStatus = std::move(value); }
    Engine::Scene* ApplicationManagerScene() const { return applicationManagerScene.Get(); }
    void SetApplicationManagerScene(Engine::Scene* value) { applicationManagerScene.Reset(value); }

    Engine::GameObject* TransitionObject() const { return transitionObject.Get(); }
    void SetTransitionObject(Engine::GameObject* value);

    bool LoadingIndicatorAlive() const { return static_cast<bool>(loadingIndicator); }
    void SetLoadingIndicatorAlive(bool value);
    bool LoadingIndicatorIsShowing() const;
    void SetLoadingIndicatorIsShowing(bool value);
    Engine::Camera* LoadingIndicatorCamera() const { return loadingIndicatorCamera.Get(); }
    void SetLoadingIndicatorCamera(Engine::Camera* value);
    Loading::LoadingIndicator* CurrentLoadingIndicator() const { return loadingIndicator.Get(); }

private:
    void OnApplicationPause(bool paused);
    void PollBackKey();

    Engine::Handle<Loading::LoadingIndicator> loadingIndicator;
    Engine::Handle<Engine::Camera> loadingIndicatorCamera;
    Engine::Handle<Engine::GameObject> transitionObject;
    Engine::Handle<Engine::Scene> applicationManagerScene;
    std::unique_ptr<Loading::LoadingStatus> loadingStatus;
    Engine::Subscription backButtonPressed;
};

}  // namespace QuorvexVR::Application::UI
