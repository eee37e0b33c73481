#pragma once
// A level's loading menu, with a Home button that abandons the level loaded behind it (but not yet
// started) and goes to the hub instead, behind the same menu.
#include "framework/ui/TransitionMenuWithInput.h"

namespace QuorvexVR::Application::Game {
class GameData;
}

namespace QuorvexVR::Application::UI::Loading {

class LoadingMenu : public TransitionMenuWithInput {
public:
    LoadingMenu() = default;

    // Only while the menu has been allowed to close and has not started closing.
    virtual void Home();
    // The hub has loaded behind the menu; the subclass closes the menu onto it.
    virtual void OnFinishedGoingHome() = 0;

    void UnloadedNotStartedLevelFinishedAction();
    void HomeLoaded(Game::GameData& gameData);

    bool CallNamed(std::string_view name) override;
    void OnTeardown() override;

private:
    Engine::Subscription homeLoaded;
};

}  // namespace QuorvexVR::Application::UI::Loading
