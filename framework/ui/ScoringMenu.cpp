#include "framework/ui/ScoringMenu.h"

#include "framework/app/ApplicationManager.h"
#include "framework/save/ScoringManager.h"

namespace QuorvexVR::Application::UI::Scoring {

namespace {

Game::Scoring::ScoringManager* Manager(Application::ApplicationManager* application) {
    return application ? application->ScoringManager() : nullptr;
}

}  // namespace

void ScoringMenu::Home() {
    SetButtonsAllowed(false);
    if (auto* scoring = Manager(GetApplicationManager())) scoring->ReturnHome();
}

void ScoringMenu::NextGame() {
    SetButtonsAllowed(false);
    auto* scoring = Manager(GetApplicationManager());
    if (!scoring) return;
    scoring->NextGame();
    // Hidden only when a next level is on its way: with none the menu stays up with its buttons, so
    // the player is not left looking at nothing.
    if (scoring->LastNextGameFound()) {
        SetShowing(false);
    } else {
        SetButtonsAllowed(true);
    }
}

void ScoringMenu::Retry() {
    SetButtonsAllowed(false);
    SetShowing(false);
    if (auto* scoring = Manager(GetApplicationManager())) scoring->Retry();
}

bool ScoringMenu::CallNamed(std::string_view name) {
    if (name == "Home") {
        Home();
        return true;
    }
    if (name == "NextGame") {
        NextGame();
        return true;
    }
    if (name == "Retry") {
        Retry();
        return true;
    }
    return TransitionMenuWithInput::CallNamed(name);
}

}  // namespace QuorvexVR::Application::UI::Scoring
