/*
 * Runs one loading scene at a time through load, show, close and unload. sceneProcess marks the
 * busy stretch: it holds the loading process while the menu is up and is then replaced by the
 * unloading process, while transitionMenu is set only from the menu's arrival to the start of its
 * closing. finishedSceneProcess holds the caller's action for the current stage, first for showing
 * and then for having unloaded. ShowLoadingMenu must come before AllowLoadingMenuToClose, and
 * after Dispose both return without effect.
 */
#include "framework/ui/LoadingStatus.h"

#include "engine/core/Log.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/SceneExtensions.h"
#include "framework/scenes/SceneLoadingProcess.h"
#include "framework/scenes/SceneUnloadingProcess.h"
#include "framework/ui/TransitionMenu.h"

namespace QuorvexVR::Application::UI::Loading {

LoadingStatus::LoadingStatus(ApplicationManager& applicationManager) : applicationManager(&applicationManager) {}

LoadingStatus::~LoadingStatus() { Dispose(); }

std::string LoadingStatus::SceneName() const { return sceneProcess ? sceneProcess->GetSceneName() : std::string(); }

void LoadingStatus::ShowLoadingMenu(const std::string& loadingSceneName, Action loadingSceneIsShowingAction,
                                    Scenes::LoadingType loadingType) {
    if (disposed) return;
    if (IsPerformingSceneProcess() || IsShowingMenu()) {
        Engine::Log::ErrorFormat("The loading scene is already {0}", IsPerformingSceneProcess() ? "loading." : "loaded.");
        return;
    }
    finishedSceneProcess = std::move(loadingSceneIsShowingAction);
    menuMissing = false;
    sceneProcess = std::make_shared<Scenes::SceneLoadingProcess>(
        nullptr, *applicationManager, loadingSceneName, false, nullptr,
        [this](Engine::Scene* scene) { LoadingSceneFinishedLoading(scene); }, loadingType);
}

void LoadingStatus::LoadingSceneFinishedLoading(Engine::Scene* scene) {
    const std::string name = SceneName();
    TransitionMenu* menu = scene ? SceneExtensions::GetRootComponentInChildren<TransitionMenu>(*scene) : nullptr;
    if (menu) {
        // The finished loading process stays in sceneProcess, which keeps the status busy and
        // supplies the scene's name for the unload later.
        transitionMenu.Reset(menu);
        menu->TransitionIn(finishedSceneProcess);
        return;
    }
    // Without a menu nothing would ever report, leaving the status busy and every later request
    // refused: the scene goes, then the caller's action runs as if the menu had come in.
    menuMissing = true;
    if (!scene) {
        Engine::Log::ErrorFormat("The loading scene {0} could not be loaded; going on without a loading menu.", name);
        // Cleared before the action runs, because that action may call AllowLoadingMenuToClose,
        // whose path without a menu needs sceneProcess to be empty.
        DisposeSceneProcess();
        auto action = std::move(finishedSceneProcess);
        finishedSceneProcess = nullptr;
        if (action) action();
        return;
    }
    Engine::Log::ErrorFormat("The loading scene {0} has no TransitionMenu; it is unloaded and the level goes on without one.",
                             name);
    UnloadLoadingScene();
}

void LoadingStatus::AllowLoadingMenuToClose(Action loadingSceneIsNotShowingAction) {
    if (disposed) return;
    if (TransitionMenu* menu = transitionMenu.Get()) {
        // Takes the place of the showing action, and runs from LoadingSceneFinishedUnLoading once
        // the scene has gone.
        finishedSceneProcess = std::move(loadingSceneIsNotShowingAction);
        menu->AllowTransitionOut([this] { SendWillBeginTurningOff(); }, [this] { FinishedTurningOffAction(); });
        return;
    }
    if (menuMissing && !sceneProcess) {
        // The menu never came: the level still gets its start as if a menu had closed at once.
        menuMissing = false;
        Engine::Log::Warning("No loading menu is showing; the level starts without one.");
        WillBeginTurningOff.Raise();
        FinishedTurningOff.Raise();
        if (loadingSceneIsNotShowingAction) loadingSceneIsNotShowingAction();
        return;
    }
    Engine::Log::Error("There is no loading menu showing that could close.");
}

void LoadingStatus::SendWillBeginTurningOff() {
    // Dropped before the event, so its listeners already see IsShowingMenu as false, though the
    // status stays busy through sceneProcess.
    transitionMenu.Reset();
    WillBeginTurningOff.Raise();
}

void LoadingStatus::FinishedTurningOffAction() {
    UnloadLoadingScene();
    FinishedTurningOff.Raise();
}

void LoadingStatus::UnloadLoadingScene() {
    if (!sceneProcess) return;
    const std::string name = sceneProcess->GetSceneName();
    DisposeSceneProcess();
    sceneProcess = std::make_shared<Scenes::SceneUnloadingProcess>(
        *applicationManager, name, nullptr, [this](Engine::Scene* scene) { LoadingSceneFinishedUnLoading(scene); });
}

void LoadingStatus::LoadingSceneFinishedUnLoading(Engine::Scene*) {
    DisposeSceneProcess();
    // Moved out and cleared before the call: the action may start another ShowLoadingMenu, and
    // clearing afterwards would wipe the action that request had stored.
    auto action = std::move(finishedSceneProcess);
    finishedSceneProcess = nullptr;
    if (action) action();
}

void LoadingStatus::DisposeSceneProcess() {
    if (!sceneProcess) return;
    // The local keeps the process alive through Dispose while the member is already empty, so a
    // nested call returns at once instead of disposing it twice.
    auto process = std::move(sceneProcess);
    sceneProcess = nullptr;
    process->Dispose();
}

void LoadingStatus::Dispose() {
    if (disposed) return;
    disposed = true;
    DisposeSceneProcess();
    transitionMenu.Reset();
    finishedSceneProcess = nullptr;
}

}  // namespace QuorvexVR::Application::UI::Loading
