#include "episodes/orthelle/AnimatorTransitionReset.h"

#include "engine/core/GameObject.h"

void AnimatorTransitionReset::OnBegin() { animatorController.Reset(GetComponent<Engine::Animator>()); }

bool AnimatorTransitionReset::CallNamed(std::string_view name) {
    if (name == "ResetAttackState") {
        ResetAttackState(0);
        return true;
    }
    if (name == "ResetTauntState") {
        ResetTauntState(0);
        return true;
    }
    return Engine::Component::CallNamed(name);
}

void AnimatorTransitionReset::ResetAttackState(int) {
    if (Engine::Animator* animator = animatorController.Get()) animator->SetInteger("attackState", 0);
}

void AnimatorTransitionReset::ResetTauntState(int) {
    if (Engine::Animator* animator = animatorController.Get()) animator->SetInteger("tauntState", 0);
}
