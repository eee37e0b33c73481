/*
 * Leaves a loaded but unstarted level for the hub: Home asks for the unload, its callback
 * subscribes for the next loaded level and requests LoadGame(0, 0), and HomeLoaded then hands
 * control to the subclass.
 */
#include "framework/ui/LoadingMenu.h"

#include "framework/app/ApplicationManager.h"
#include "framework/game/GameData.h"
#include "framework/game/GameDataLoader.h"

namespace QuorvexVR::Application::UI::Loading {

void LoadingMenu::Home() {
    if (!WaitingToStartTransitionOut()) return;
    auto* application = GetApplicationManager();
    if (!application || !application->GameDataLoader()) return;
    SetButtonsAllowed(false);
    GoingHome = true;
    SetCanTransitionOut(false);
    application->GameDataLoader()->UnloadGame([this] { UnloadedNotStartedLevelFinishedAction(); });
}

void LoadingMenu::UnloadedNotStartedLevelFinishedAction() {
    auto* application = GetApplicationManager();
    if (!application || !application->GameDataLoader()) return;
    // Subscribed before LoadGame so the load's completion cannot be missed.
    if (!homeLoaded.IsActive())
        homeLoaded = application->GameDataLoader()->NewGameLevelLoaded.Subscribe(
            Engine::Delegate<Game::GameData&>::Bind<&LoadingMenu::HomeLoaded>(this));
    application->LoadGame(0, 0);
}

void LoadingMenu::HomeLoaded(Game::GameData&) {
    // Dropped after one use, so a later level load is not taken for the hub.
    homeLoaded.Reset();
    OnFinishedGoingHome();
}

bool LoadingMenu::CallNamed(std::string_view name) {
    if (name == "Home") {
        Home();
        return true;
    }
    return TransitionMenuWithInput::CallNamed(name);
}

void LoadingMenu::OnTeardown() { homeLoaded.Reset(); }

}  // namespace QuorvexVR::Application::UI::Loading
