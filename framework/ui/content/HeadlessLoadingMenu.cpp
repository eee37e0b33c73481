/*
 * Passes the showing state on to the animator's "On" flag, and turns permission to close into
 * usable buttons and, if closeWhenAllowed is set, an immediate Close.
 */
#include "framework/ui/content/HeadlessLoadingMenu.h"

namespace QuorvexVR::Application::UI::Content {

void HeadlessLoadingMenu::OnCreate() {
    LoadingMenu::OnCreate();
    animator.Reset(GetComponent<Engine::Animator>());
}

void HeadlessLoadingMenu::SetShowing(bool value) {
    LoadingMenu::SetShowing(value);
    if (auto* a = animator.Get()) a->SetBool(OnHash, value);
}

void HeadlessLoadingMenu::SetCanTransitionOut(bool value) {
    // Compared before the base call, which overwrites the old value.
    const bool changed = value != CanTransitionOut();
    LoadingMenu::SetCanTransitionOut(value);
    if (!changed || !value) return;
    SetButtonsAllowed(true);
    if (closeWhenAllowed) Close();
}

bool HeadlessLoadingMenu::CallNamed(std::string_view name) {
    if (name == "Close") {
        Close();
        return true;
    }
    return LoadingMenu::CallNamed(name);
}

}  // namespace QuorvexVR::Application::UI::Content
