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
    if (!listeningForHome) {
        application->GameDataLoader()->NewGameLevelLoaded +=
            Engine::Delegate<Game::GameData&>::Bind<&LoadingMenu::HomeLoaded>(this);
        listeningForHome = true;
    }
    application->LoadGame(0, 0);
}

void LoadingMenu::HomeLoaded(Game::GameData&) {
    if (auto* application = GetApplicationManager(); application && application->GameDataLoader())
        application->GameDataLoader()->NewGameLevelLoaded -=
            Engine::Delegate<Game::GameData&>::Bind<&LoadingMenu::HomeLoaded>(this);
    listeningForHome = false;
    OnFinishedGoingHome();
}

bool LoadingMenu::CallNamed(std::string_view name) {
    if (name == "Home") {
        Home();
        return true;
    }
    return TransitionMenuWithInput::CallNamed(name);
}

void LoadingMenu::OnTeardown() {
    if (!listeningForHome) return;
    if (auto* application = GetApplicationManager(); application && application->GameDataLoader())
        application->GameDataLoader()->NewGameLevelLoaded -=
            Engine::Delegate<Game::GameData&>::Bind<&LoadingMenu::HomeLoaded>(this);
    listeningForHome = false;
}

}  // namespace QuorvexVR::Application::UI::Loading
