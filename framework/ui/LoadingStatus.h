#pragma once
// The owner of loading scenes: loads one, brings its menu in, lets it close once the level is in,
// unloads the scene when the menu has closed, and tells the level's game manager when the menu
// starts closing and when it has closed. A plain object made by the UI manager at start-up and
// disposed by it at teardown.
//
// Busy (IsLoadingOrShowing) from ShowLoadingMenu until the loading scene has unloaded; showing a
// menu (IsShowingMenu) from the scene's load until the menu starts closing.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "framework/scenes/LoadingType.h"

namespace QuorvexVR::Application {
class ApplicationManager;
}
namespace QuorvexVR::Application::Scenes {
class SceneProcess;
}

namespace QuorvexVR::Application::UI {
class TransitionMenu;
}

namespace QuorvexVR::Application::UI::Loading {

class LoadingStatus {
public:
    using Action = std::function<void()>;

    explicit LoadingStatus(ApplicationManager& applicationManager);
    LoadingStatus(const LoadingStatus&) = delete;
    LoadingStatus& operator=(const LoadingStatus&) = delete;
    ~LoadingStatus();

    // Raised when the loading menu has finished closing and its scene has started unloading.
    Engine::Event<> FinishedTurningOff;
    // Raised when the loading menu starts closing.
    Engine::Event<> WillBeginTurningOff;

    bool IsPerformingSceneProcess() const { return static_cast<bool>(sceneProcess); }
    bool IsShowingMenu() const { return static_cast<bool>(transitionMenu); }
    bool IsLoadingOrShowing() const { return IsPerformingSceneProcess() || IsShowingMenu(); }
    TransitionMenu* CurrentTransitionMenu() const { return transitionMenu.Get(); }
    // The loading scene shown or being unloaded ("" when idle).
    std::string SceneName() const;

    // Loads a loading scene and brings its menu in; the action runs when the menu is in.
    void ShowLoadingMenu(const std::string& loadingSceneName, Action loadingSceneIsShowingAction,
                         Scenes::LoadingType loadingType);
    // Lets the menu close; the action runs when the loading scene has unloaded.
    void AllowLoadingMenuToClose(Action loadingSceneIsNotShowingAction);
    void Dispose();

    ApplicationManager* GetApplicationManager() const { return applicationManager; }

private:
    void LoadingSceneFinishedLoading(Engine::Scene* scene);
    void SendWillBeginTurningOff();
    void FinishedTurningOffAction();
    void LoadingSceneFinishedUnLoading(Engine::Scene* scene);
    void UnloadLoadingScene();
    void DisposeSceneProcess();

    Engine::Handle<TransitionMenu> transitionMenu;
    bool disposed = false;
    std::shared_ptr<Scenes::SceneProcess> sceneProcess;
    Action finishedSceneProcess;
    ApplicationManager* applicationManager;
    // The loading scene had no menu: after its unload the showing action runs and the level, once
    // allowed to close, starts without a menu.
    bool menuMissing = false;
};

}  // namespace QuorvexVR::Application::UI::Loading
