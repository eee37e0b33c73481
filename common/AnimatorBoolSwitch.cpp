/*
 * Passes bool writes on to one animator, which is settled when the component is created. The one
 * assigned in the scene wins; otherwise the one on this object is taken. Without either, the
 * writes are dropped.
 */
#include "common/AnimatorBoolSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void AnimatorBoolSwitch::OnCreate() {
    if (Engine::Animator* set = animatorController.Get()) {
        // Only an assigned animator gets this speed; one found on this object keeps its own.
        set->speed = animationSpeed;
        return;
    }
    animatorController.Reset(GetComponent<Engine::Animator>());
    if (!animatorController.Get()) Engine::Log::Info("No Animator Controller found on " + GetGameObject().Name());
}

void AnimatorBoolSwitch::AnimatorBoolTrue() {
    if (Engine::Animator* a = animatorController.Get()) a->SetBool(parameter, true);
}

void AnimatorBoolSwitch::AnimatorBoolFalse() {
    if (Engine::Animator* a = animatorController.Get()) a->SetBool(parameter, false);
}

void AnimatorBoolSwitch::ToggleAnimatorBool() {
    // With `value` at its default false, the first toggle sends true.
    value = !value;
    if (Engine::Animator* a = animatorController.Get()) a->SetBool(parameter, value);
}

// Names must match exactly; any other goes to the base class, whose answer is returned.
bool AnimatorBoolSwitch::CallNamed(std::string_view name) {
    if (name == "AnimatorBoolTrue") AnimatorBoolTrue();
    else if (name == "AnimatorBoolFalse") AnimatorBoolFalse();
    else if (name == "ToggleAnimatorBool") ToggleAnimatorBool();
    else return Component::CallNamed(name);
    return true;
}
