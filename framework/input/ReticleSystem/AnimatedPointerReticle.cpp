/*
 * Passes the pointer's target and hit distance to its animator, and blocks the teleport arc while
 * there is a target.
 */
#include "framework/input/ReticleSystem/AnimatedPointerReticle.h"

namespace QuorvexVR::Application::Input::ReticleSystem {

void AnimatedPointerReticle::SetInitialized(bool value) {
    if (value == Initialized()) return;
    PointerReticle::SetInitialized(value);
    // Asks Initialized() again so the factor is taken only if the base call took effect. With a
    // limit of 20 it is 0.05, so a hit at 5 gives a Length of 0.25.
    if (value && Initialized()) lengthBias = 1.0f / maxRaycastDistance;
}

void AnimatedPointerReticle::OnCreate() {
    PointerReticle::OnCreate();
    animator.Reset(GetComponent<Engine::Animator>());
}

void AnimatedPointerReticle::UpdateIdle() {
    const bool pointing = EventData && EventData->CurrentTarget();
    SetFade(pointing);
    // Without a target the animator keeps its last Length.
    if (pointing) SetLength(lengthBias * EventData->DistanceFromCamera());
}

void AnimatedPointerReticle::SetFade(bool value) {
    if (!Initialized()) return;
    if (Engine::Animator* a = animator.Get()) a->SetBool(AnimatorHash::Fade, value);
    if (Teleport::Teleport* teleport = TeleportObject.Get()) teleport->SetBlocked(value);
}

void AnimatedPointerReticle::SetLength(float value) {
    if (Engine::Animator* a = animator.Get()) a->SetFloat(AnimatorHash::Length, value);
}

}  // namespace QuorvexVR::Application::Input::ReticleSystem
