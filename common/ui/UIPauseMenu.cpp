/*
 * Translates open, closed and hover states into a placement mode of the base menu. SetOpen and
 * OnCreate choose it directly, and CallNamed lets the three mode switches be triggered by name,
 * passing other names to the base class.
 */
#include "common/ui/UIPauseMenu.h"

namespace Common::UI {

using QuorvexVR::Application::UI::Pausing::PauseMode;

void UIPauseMenu::SetOpen(bool value) {
    SetMode(value ? PauseMode::Menu : PauseMode::Button);
    AnimatedPauseMenu::SetOpen(value);
}

void UIPauseMenu::OnCreate() {
    AnimatedPauseMenu::OnCreate();
    // Set after the base class's creation, so the menu starts out placed as the button.
    SetMode(PauseMode::Button);
}

void UIPauseMenu::SwitchToMenuMode() { SetMode(PauseMode::Menu); }

void UIPauseMenu::NormalMode() { SetMode(PauseMode::Button); }

void UIPauseMenu::Freeze() { SetMode(PauseMode::ButtonHover); }

bool UIPauseMenu::CallNamed(std::string_view name) {
    if (name == "SwitchToMenuMode") {
        SwitchToMenuMode();
        return true;
    }
    if (name == "NormalMode") {
        NormalMode();
        return true;
    }
    if (name == "Freeze") {
        Freeze();
        return true;
    }
    return AnimatedPauseMenu::CallNamed(name);
}

}  // namespace Common::UI
