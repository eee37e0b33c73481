#pragma once
// The level loading menu of the "LoadGame" scene until the game's own briefing replaces it: its
// background fades in, reports in at the end of the fade, and fades out (reporting the start and the
// end) as soon as it is allowed to close, unless closeWhenAllowed is cleared, in which case it stays
// up until Close (or Home's return) closes it.
#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "framework/ui/LoadingMenu.h"

namespace QuorvexVR::Application::UI::Content {

class HeadlessLoadingMenu : public Loading::LoadingMenu {
public:
    static inline const int OnHash = Engine::Animator::StringToHash("On");

    bool closeWhenAllowed = true;

    void Close() { SetShowing(false); }

    void SetShowing(bool value) override;
    void SetCanTransitionOut(bool value) override;
    void OnFinishedGoingHome() override { Close(); }
    void OnCreate() override;
    bool CallNamed(std::string_view name) override;

private:
    Engine::Handle<Engine::Animator> animator;
};

}  // namespace QuorvexVR::Application::UI::Content
