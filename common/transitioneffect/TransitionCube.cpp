/*
 * Passes the wanted state to an animator bool and turns the animation's end reports into an event.
 * That bool is the only record of the direction; without an animator it reads false and setting it
 * does nothing.
 */
#include "common/transitioneffect/TransitionCube.h"

#include "common/NamedCall.h"
#include "engine/core/GameObject.h"

namespace Common::TransitionEffect {

bool TransitionCube::TransitionOn() const {
    const auto* a = animator.Get();
    return a && a->GetBool(TransitionOnHash);
}

void TransitionCube::SetTransitionOn(bool value) {
    if (auto* a = animator.Get()) a->SetBool(TransitionOnHash, value);
}

void TransitionCube::TransitionPoint(int eventPoint) {
    if (TransitionOn() != (eventPoint == 1)) return;
    // Stored before the event is raised, so a listener that asks On() or Point() sees the new end.
    point = eventPoint;
    finishedTransition.Raise(eventPoint);
}

void TransitionCube::OnCreate() { animator.Reset(GetComponent<Engine::Animator>()); }

bool TransitionCube::CallNamed(std::string_view name) {
    if (auto p = IntArgument(name, "TransitionPoint")) {
        TransitionPoint(*p);
        return true;
    }
    return Component::CallNamed(name);
}

}  // namespace Common::TransitionEffect
