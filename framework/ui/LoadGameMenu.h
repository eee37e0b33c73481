#pragma once
// A loading menu that reports in five seconds after it has been allowed to close and reports out
// once its background has faded. It never reports the start of its transition out, so the loading
// status cannot finish with it; no scene of this game uses it.
#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/TransitionMenu.h"

namespace QuorvexVR::Application::UI::Loading {

class LoadGameMenu : public TransitionMenu {
public:
    static inline const int OnHash = Engine::Animator::StringToHash("On");
    static inline const int LoadingHash = Engine::Animator::StringToHash("Loading");

    Engine::Handle<Engine::CanvasGroup> backgroundCanvasGroup;

    void SetShowing(bool value) override;
    void SetCanTransitionOut(bool value) override;
    void OnCreate() override;
    void Tick() override;

    float TimeAlive() const { return timeAlive; }

private:
    Engine::Handle<Engine::Animator> animator;
    float timeAlive = 0.0f;
};

}  // namespace QuorvexVR::Application::UI::Loading
