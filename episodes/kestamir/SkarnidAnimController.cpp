/*
 * Forwards gameplay values to the animator through hashed parameter names. The hashes are made in
 * OnBegin and the animator is looked up on each activation; both are needed before a setter has
 * its effect. Without an animator, setters do nothing and getters return 0.
 */
#include "episodes/kestamir/SkarnidAnimController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

void SkarnidAnimController::OnBegin() {
    isLookingLeftRight = Engine::Animator::StringToHash("isLookingLeftRight");
    fireSelect = Engine::Animator::StringToHash("fireSelect");
    deathTrigger = Engine::Animator::StringToHash("deathTrigger");
    velXanimParameter = Engine::Animator::StringToHash("velX");
    velYanimParameter = Engine::Animator::StringToHash("velY");
}

void SkarnidAnimController::OnActivate() { anim = GetComponent<Engine::Animator>(); }

void SkarnidAnimController::SetVelX(float value) {
    if (Engine::Animator* a = anim.Get()) a->SetFloat(velXanimParameter, value);
}

void SkarnidAnimController::SetVelY(float value) {
    if (Engine::Animator* a = anim.Get()) a->SetFloat(velYanimParameter, value);
}

int SkarnidAnimController::IsLookingLeftRight() const {
    const Engine::Animator* a = anim.Get();
    // The fallback 0 equals the value that ResetLookLeftRight writes, so a missing animator reads
    // as not looking aside.
    return a ? a->GetInteger(isLookingLeftRight) : 0;
}

void SkarnidAnimController::SetIsLookingLeftRight(int value) {
    if (Engine::Animator* a = anim.Get()) a->SetInteger(isLookingLeftRight, value);
}

int SkarnidAnimController::FireSelect() const {
    const Engine::Animator* a = anim.Get();
    return a ? a->GetInteger(fireSelect) : 0;
}

void SkarnidAnimController::SetFireSelect(int value) {
    if (Engine::Animator* a = anim.Get()) a->SetInteger(fireSelect, value);
}

void SkarnidAnimController::SetDeathTrigger(bool value) {
    // The parameter is a trigger, so false is ignored and does not take back one already set.
    if (!value) return;
    if (Engine::Animator* a = anim.Get()) a->SetTrigger(deathTrigger);
}

// Maps a method name to its call and returns true when it matched. Other names go to the base
// class, whose answer is returned.
bool SkarnidAnimController::CallNamed(std::string_view name) {
    if (name == "ResetLookLeftRight") ResetLookLeftRight();
    else if (name == "ResetFiring") ResetFiring();
    else if (name == "DeathAnim") DeathAnim();
    else return Component::CallNamed(name);
    return true;
}
