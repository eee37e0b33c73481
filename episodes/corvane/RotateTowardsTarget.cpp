/*
 * Runs a routine that turns the object by a growing share of the remaining angle each frame.
 * Activation starts it and deactivation stops it under the same routine name. The target is
 * captured at the start, so a changed targetObject counts only from the next StartTargeting.
 */
#include "episodes/corvane/RotateTowardsTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/timecontrol/Timeline.h"

namespace Corvane {

void RotateTowardsTarget::OnCreate() {
    timeline = Engine::Handle<Engine::Timeline>(GetGameObject().Root().GetComponent<Engine::Timeline>());
}

void RotateTowardsTarget::OnActivate() { StartTargeting(); }

void RotateTowardsTarget::OnDeactivate() { StopTargeting(); }

void RotateTowardsTarget::StartTargeting() {
    Engine::GameObject* target = targetObject.Get();
    if (!target) return;
    privateTargetObject = Engine::Handle<Engine::GameObject>(target);
    StartRoutine(TargetingRoutine, TargetingEnumerator());
}

void RotateTowardsTarget::StopTargeting() { StopRoutine(TargetingRoutine); }

Engine::Routine RotateTowardsTarget::TargetingEnumerator() {
    float t = 0.0f;
    for (;;) {
        // Waiting at the top means the continue below also passes through here, so a lost target
        // idles frame by frame instead of looping without end.
        co_await Engine::EndOfFrame{};
        const Engine::GameObject* target = privateTargetObject.Get();
        if (!target) continue;
        Engine::Transform& own = GetTransform();
        Engine::Vector3 direction = Engine::Vector::Normalize(target->GetTransform().Position() - own.Position());
        // The values 0 to 2 double as vector indices; w is 3 and must not be used as one.
        if (axis != Axis::w) direction[static_cast<int>(axis)] = 0.0f;
        const Engine::Quaternion aim = Engine::Quat::LookRotation(direction, own.Up());
        const Engine::Timeline* clock = timeline.Get();
        const float dt = static_cast<float>(clock ? clock->DeltaTime() : Engine::Time::DeltaTime());
        // A zero ease-in time is on target at once.
        t = timeToTarget > 0.0f ? t + dt / timeToTarget : 1.0f;
        // The share applies to the current rotation, not the starting one, so the turn runs ahead
        // of linear: for a still target and steps of 0.25, the angle left is 0.75, 0.375, 0.094
        // and then 0 of the first.
        own.SetRotation(Engine::Quat::Slerp(own.Rotation(), aim, t));
    }
}

}  // namespace Corvane
