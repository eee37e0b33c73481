/*
 * Routes events that arrive by name to two resets of the animator's integers. Both entry points
 * try CallReset first and pass names it doesn't know to the base component.
 */
#include "episodes/orthelle/AnimatorTransitionReset.h"

#include "engine/core/GameObject.h"

void AnimatorTransitionReset::OnBegin() { animatorController.Reset(GetComponent<Engine::Animator>()); }

bool AnimatorTransitionReset::CallNamed(std::string_view name) {
    // The 0 only fills the parameter, which neither reset reads.
    return CallReset(name, 0) || Engine::Component::CallNamed(name);
}

bool AnimatorTransitionReset::CallNamedInt(std::string_view name, int argument) {
    return CallReset(name, argument) || Engine::Component::CallNamedInt(name, argument);
}

bool AnimatorTransitionReset::CallReset(std::string_view name, int argument) {
    if (name == "ResetAttackState") {
        ResetAttackState(argument);
        return true;
    }
    if (name == "ResetTauntState") {
        ResetTauntState(argument);
        return true;
    }
    return false;
}

void AnimatorTransitionReset::ResetAttackState(int) {
    // With no animator this does nothing, yet CallReset still reports the name as handled.
    if (Engine::Animator* animator = animatorController.Get()) animator->SetInteger("attackState", 0);
}

void AnimatorTransitionReset::ResetTauntState(int) {
    if (Engine::Animator* animator = animatorController.Get()) animator->SetInteger("tauntState", 0);
}
