#pragma once
// The menu of the initial loading scene "Loading": fades its background in while the start-up
// download finishes, reports in once it is complete, shows the loading indicator during long waits,
// fades out when allowed, and hands its language source to the localisation manager as it closes.
// Reports are driven every frame from the background's alpha, which the animator's "On" flag fades.
#include "engine/animation/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/TransitionMenu.h"

namespace QuorvexVR::Application::UI::Loading {

class InitialLoadingCanvas : public TransitionMenu {
public:
    static inline const int OnHash = Engine::Animator::StringToHash("On");
    static inline const int LoadingHash = Engine::Animator::StringToHash("Loading");
    // Real seconds after the menu is in before the loading indicator shows.
    static constexpr float LoadingIndicatorDelay = 3.0f;

    Engine::Handle<Engine::CanvasGroup> backgroundCanvasGroup;
    Engine::Handle<Engine::Camera> loadingCamera;
    float editorSpeed = 2.0f;
    float deviceSpeed = 1.0f;
    Engine::Handle<Engine::GameObject> languageSource;

    void SetShowing(bool value) override;
    void SetCanTransitionOut(bool value) override;
    void OnCreate() override;
    void Tick() override;

    Engine::Animator* GetAnimator() const { return animator.Get(); }
    float TransitionedInTime() const { return transitionedInTime; }

private:
    void UpdateLoadingIndicator();
    float BackgroundAlpha() const;

    Engine::Handle<Engine::Animator> animator;
    float transitionedInTime = 0.0f;
};

}  // namespace QuorvexVR::Application::UI::Loading
