#pragma once
// The small animated indicator that floats in front of the player during long waits. Its animator's
// "On" flag fades `canvasGroup` in and out; the UI manager makes, shows and removes it.
#include "engine/animation/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/PlayerSpace.h"

namespace QuorvexVR::Application::UI::Loading {

class LoadingIndicator : public Engine::Component {
public:
    static inline const int OnHash = Engine::Animator::StringToHash("On");

    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    bool IsShowing() const;
    bool TurnOn() const;
    void SetTurnOn(bool value);
    void SetPlayerSpaceCamera(Engine::Camera* camera);

private:
    Engine::Animator* GetAnimator() const;
    PlayerSpace* GetPlayerSpace() const;

    mutable Engine::RunState<Engine::Handle<Engine::Animator>> animator;
    mutable Engine::RunState<Engine::Handle<PlayerSpace>> playerSpace;
};

}  // namespace QuorvexVR::Application::UI::Loading
