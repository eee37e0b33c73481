/*
 * Switches the indicator through an animator flag and reads its visibility from the canvas group's
 * alpha, so the requested and the visible state can differ during a fade.
 */
#include "framework/ui/LoadingIndicator.h"

#include "engine/core/GameObject.h"

namespace QuorvexVR::Application::UI::Loading {

Engine::Animator* LoadingIndicator::GetAnimator() const {
    // Looked up on first use and again whenever the handle is empty.
    if (!animator) animator.Reset(GetComponent<Engine::Animator>());
    return animator.Get();
}

PlayerSpace* LoadingIndicator::GetPlayerSpace() const {
    if (!playerSpace) playerSpace.Reset(GetComponent<PlayerSpace>());
    return playerSpace.Get();
}

bool LoadingIndicator::IsShowing() const {
    const auto* group = canvasGroup.Get();
    // Stays true during a fade-out, when TurnOn already returns false.
    return GetGameObject().ActiveInHierarchy() && group && group->alpha > 0.0f;
}

bool LoadingIndicator::TurnOn() const {
    if (!GetGameObject().ActiveInHierarchy()) return false;
    auto* a = GetAnimator();
    return a && a->GetBool(OnHash);
}

void LoadingIndicator::SetTurnOn(bool value) {
    // Activation comes first, since under an inactive parent the request is dropped below.
    if (value && !GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
    if (!GetGameObject().ActiveInHierarchy()) return;
    if (auto* a = GetAnimator()) a->SetBool(OnHash, value);
}

void LoadingIndicator::SetPlayerSpaceCamera(Engine::Camera* camera) {
    if (auto* space = GetPlayerSpace()) space->SetTargetCamera(camera);
}

}  // namespace QuorvexVR::Application::UI::Loading
