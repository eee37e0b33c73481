/*
 * Looks after the interface objects that outlast scene changes and routes button, back key and
 * application pause events to them. OnAwake subscribes to the application's events and creates the
 * loading status, OnStart adds the app button once the input manager can be asked for it, and
 * DoOnDestroy undoes both. The pause menu, indicator, camera, transition object and first scene
 * are held through handles, so each use reads the handle again and copes with an empty one.
 */
#include "framework/ui/UIManager.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/ActiveLevel.h"
#include "framework/game/GameManager.h"
#include "framework/input/ControllerInputs/MenuButtonA.h"
#include "framework/input/InputManager.h"

namespace QuorvexVR::Application::UI {

UIManager::~UIManager() = default;

void UIManager::OnAwake(ApplicationManager& application) {
    BaseManager::OnAwake(application);
    if (auto* menu = pauseMenu.Get()) {
        menu->SetApplicationManager(&application);
        menu->SetShow(false);
    }
    KeepSubscription(application.OnStart.Subscribe(Engine::Delegate<>::Bind<&UIManager::OnStart>(this)));
    KeepSubscription(application.ApplicationPause.Subscribe(Engine::Delegate<bool>::Bind<&UIManager::OnApplicationPause>(this)));
    KeepSubscription(application.DoOnDestroy.Subscribe(Engine::Delegate<>::Bind<&UIManager::DoOnDestroy>(this)));
    KeepSubscription(application.OnUpdate.Subscribe(Engine::Delegate<>::Bind<&UIManager::PollBackKey>(this)));

    // The scene the application object lives in: the first scene of the run, whichever scene the
    // engine happens to call active while it is being built.
    Engine::Scene* first = &application.GetGameObject().GetScene();
    applicationManagerScene.Reset(first);
    // A different name is only logged; the scene stays recorded and is used all the same.
    if (first->Name() != ApplicationManagerSceneName)
        Engine::Log::ErrorFormat("Expected the initial scene to be \"{0}\"", ApplicationManagerSceneName);

    loadingStatus = std::make_unique<Loading::LoadingStatus>(application);
}

void UIManager::OnStart() {
    Input::InputManager* input = applicationManager ? applicationManager->InputManager() : nullptr;
    // The back key still works without an input manager, since its polling was subscribed in
    // OnAwake.
    if (!input) return;
    Input::ControllerInputs::MenuButtonA* menuButtonA = nullptr;
    try {
        menuButtonA = input->GetInput<Input::ControllerInputs::MenuButtonA>();
    } catch (const std::out_of_range&) {
        // Reported just below.
    }
    if (!menuButtonA) {
        Engine::Log::Error("The input manager has no MenuButtonA; the app button does nothing.");
        return;
    }
    // Held apart from the subscriptions given to KeepSubscription, so DoOnDestroy has to reset it
    // separately.
    backButtonPressed = menuButtonA->Pressed.Subscribe(Engine::Delegate<bool>::Bind<&UIManager::BackButtonInputPressed>(this));
}

bool UIManager::IsInGameThatCanOpenPauseMenu() const {
    if (!applicationManager) return false;
    const auto* level = applicationManager->ActiveLevel();
    const Game::GameManager* game = level ? level->CurrentGameManager() : nullptr;
    return game && game->PauseSettings().AllowPauseMenu;
}

void UIManager::BackButtonInputPressed(bool pressed) {
    if (!pressed) return;
    Pausing::PauseMenu* menu = pauseMenu.Get();
    // In a game that allows pausing, with the menu shown, a press toggles between open and
    // resumed, and the return below keeps it from ever becoming a quit request.
    if (IsInGameThatCanOpenPauseMenu() && menu && menu->Show()) {
        if (menu->Open()) {
            menu->PressedResume();
        } else {
            menu->SetOpen(true);
        }
        return;
    }
    const auto* level = applicationManager ? applicationManager->ActiveLevel() : nullptr;
    // Otherwise only game index 0 turns the press into a quit request. At index 2 with pausing
    // disallowed, for example, the press does nothing.
    if (level && level->GameIndex() == 0) MoveTaskToBack();
}

void UIManager::MoveTaskToBack() {
    if (!Engine::Application::IsAndroid()) return;
    Input::InputManager* input = applicationManager ? applicationManager->InputManager() : nullptr;
    if (input && input->Headset() == TargetHeadset::SamsungGearVr) {
        input->ShowQuitUI();
    } else {
        Engine::Application::Quit();
    }
}

void UIManager::PollBackKey() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) MoveTaskToBack();
}

void UIManager::DisplayPauseScreen() {
    auto* menu = pauseMenu.Get();
    // Opens only a menu that is already being shown; a hidden one stays closed through an
    // application pause.
    if (menu && menu->Show()) menu->SetOpen(true);
}

void UIManager::OnApplicationPause(bool paused) {
    // Only the start of a pause acts. Nothing here closes the menu when the application comes
    // back, so the player resumes from it.
    if (paused) DisplayPauseScreen();
}

void UIManager::DoOnDestroy() {
    if (loadingStatus) {
        loadingStatus->Dispose();
        loadingStatus.reset();
    }
    backButtonPressed.Reset();
    EndSubscriptions();
    // The menu may still exist after this manager has shut down, so it must not keep its pointer
    // to the application.
    if (auto* menu = pauseMenu.Get()) menu->SetApplicationManager(nullptr);
}

void UIManager::SetTransitionObject(Engine::GameObject* value) {
    // Needed for more than speed: handing over the object already held would otherwise destroy it
    // below and then store it.
    if (transitionObject.Get() == value) return;
    if (Engine::GameObject* held = transitionObject.Get()) {
        held->GetWorld().Destroy(*held);
        transitionObject.Reset();
    }
    transitionObject.Reset(value);
    // Passing null ends here, after the held object has been destroyed, so it serves to clear the
    // slot.
    if (!value) return;
    Engine::Scene* first = applicationManagerScene.Get();
    // An object already in the first scene can stay where it is. One from another scene is moved,
    // or it would go when that scene is unloaded.
    if (!first || &value->GetScene() == first) return;
    // Only a root moves between scenes; the world placement is kept.
    if (value->Parent()) value->SetParent(nullptr, true);
    value->GetWorld().GetSceneManager().MoveGameObjectToScene(*value, *first);
}

void UIManager::SetLoadingIndicatorAlive(bool value) {
    if (value == LoadingIndicatorAlive()) return;
    if (!value) {
        if (auto* indicator = loadingIndicator.Get()) indicator->GetWorld().Destroy(indicator->GetGameObject());
        loadingIndicator.Reset();
        return;
    }
    Engine::GameObject* original = loadingIndicatorTemplate.Get();
    if (!original || !applicationManager) return;
    Engine::GameObject* made = applicationManager->GetWorld().Instantiate(*original);
    if (!made) return;
    auto* indicator = made->GetComponent<Loading::LoadingIndicator>();
    if (!indicator) {
        Engine::Log::Error("The loading indicator template has no LoadingIndicator.");
        // The copy is already in the world, so it is destroyed here instead of being left behind
        // with no handle to it.
        made->GetWorld().Destroy(*made);
        return;
    }
    loadingIndicator.Reset(indicator);
    // The camera may have been set before any indicator existed, so a new one receives the
    // remembered value.
    indicator->SetPlayerSpaceCamera(loadingIndicatorCamera.Get());
}

bool UIManager::LoadingIndicatorIsShowing() const {
    const auto* indicator = loadingIndicator.Get();
    return indicator && indicator->IsShowing();
}

void UIManager::SetLoadingIndicatorIsShowing(bool value) {
    if (value == LoadingIndicatorIsShowing()) return;
    if (value) {
        SetLoadingIndicatorAlive(true);
        // Read again after the creation attempt, which leaves the handle empty when the template
        // is missing or unsuitable.
        if (auto* indicator = loadingIndicator.Get()) indicator->SetTurnOn(true);
        return;
    }
    // Hiding keeps the indicator for the next time; only SetLoadingIndicatorAlive(false) destroys
    // it.
    if (auto* indicator = loadingIndicator.Get()) indicator->SetTurnOn(false);
}

void UIManager::SetLoadingIndicatorCamera(Engine::Camera* value) {
    loadingIndicatorCamera.Reset(value);
    if (auto* indicator = loadingIndicator.Get()) indicator->SetPlayerSpaceCamera(value);
}

}  // namespace QuorvexVR::Application::UI
