/*
 * Turns the behaviour's requests into animator triggers and keeps flags for mouth, eyes and
 * swimming direction. The flags record what was last asked for and are not read back from the
 * animator. Every trigger goes through SetTriggerParam, which does nothing without an animator,
 * though the flags still change.
 */
#include "episodes/thalvor/boss/BossAnimationControl.h"

#include "engine/core/GameObject.h"

namespace Thalvor::Boss {

void BossAnimationControl::OnCreate() { _animator.Reset(GetComponent<Engine::Animator>()); }

bool BossAnimationControl::CallNamed(std::string_view name) {
    if (name == "PlayDemoEnd") {
        PlayDemoEnd();
        return true;
    }
    if (name == "BreakThrough") {
        BreakThrough();
        return true;
    }
    return Component::CallNamed(name);
}

void BossAnimationControl::SetTriggerParam(std::string_view name) {
    if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(name);
}

void BossAnimationControl::SetBoolParam(std::string_view name, bool value) {
    if (Engine::Animator* animator = _animator.Get()) animator->SetBool(name, value);
}

// Unlike the mouth and eyes, the swimming calls have no guard: a repeated call sends its trigger
// again.
void BossAnimationControl::TurnAwayFromPlayer() {
    isBackwards = false;
    SetTriggerParam(turnAwayFromPlayer);
}

void BossAnimationControl::BeginSwimBackwards() {
    isBackwards = true;
    SetTriggerParam(playBackwardsSwim);
}

void BossAnimationControl::ResumeSwimForwards() {
    isBackwards = false;
    SetTriggerParam(turnBackToForwardSwim);
}

// The flag starts closed, so the first call sends the trigger and a second one before CloseMouth
// sends nothing.
void BossAnimationControl::OpenMouth() {
    if (!mouthIsClosed) return;
    SetTriggerParam(mouthOpen);
    mouthIsClosed = false;
}

void BossAnimationControl::CloseMouth() {
    if (mouthIsClosed) return;
    SetTriggerParam(mouthClose);
    mouthIsClosed = true;
}

void BossAnimationControl::OpenEyes() {
    if (eyesAreOpen) return;
    SetTriggerParam(eyesOpen);
    eyesAreOpen = true;
}

void BossAnimationControl::CloseEyes() {
    if (!eyesAreOpen) return;
    SetTriggerParam(eyesClose);
    eyesAreOpen = false;
}

// Picks the reaction by the swimming direction last requested, so isBackwards must be kept in step
// with the swim triggers.
void BossAnimationControl::HitReaction() { SetTriggerParam(isBackwards ? backwardHitReaction : forwardHitReaction); }

void BossAnimationControl::PlayDemoEnd() {
    SetTriggerParam(turnToPlayer);
    bossEndEvent.Invoke();
}

}  // namespace Thalvor::Boss
