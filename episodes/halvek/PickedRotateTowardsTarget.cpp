/*
 * Turns the object in a routine that runs once per frame, started on activation or by name and
 * stopped on deactivation. The routine follows a copy of the target reference taken at the start,
 * so a new targetObject counts only after the next StartTargeting.
 */
#include "episodes/halvek/PickedRotateTowardsTarget.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/timecontrol/Timeline.h"

namespace Halvek {

void PickedRotateTowardsTarget::OnCreate() {
    // The timeline must sit on the root object itself; this lookup replaces one set in the scene.
    timeline.Reset(GetGameObject().Root().GetComponent<Engine::Timeline>());
}

void PickedRotateTowardsTarget::OnActivate() { StartTargeting(); }

void PickedRotateTowardsTarget::OnDeactivate() { StopTargeting(); }

void PickedRotateTowardsTarget::StartTargeting() {
    // With no target set, a turn already running goes on toward its old target.
    if (!targetObject) return;
    privateTargetObject = targetObject;
    StopRoutine(targetingEnumerator);
    targetingEnumerator = StartRoutine(Targeting());
}

void PickedRotateTowardsTarget::StopTargeting() {
    StopRoutine(targetingEnumerator);
    targetingEnumerator = Engine::RoutineHandle();
}

bool PickedRotateTowardsTarget::CallNamed(std::string_view name) {
    if (name == "StartTargeting") StartTargeting();
    else if (name == "StopTargeting") StopTargeting();
    else return Component::CallNamed(name);
    return true;
}

Engine::Routine PickedRotateTowardsTarget::Targeting() {
    // Local to the routine, so each restart eases in from zero.
    float blend = 0.0f;
    for (;;) {
        Engine::GameObject* turning = rotater.Get();
        Engine::GameObject* target = privateTargetObject.Get();
        // Losing either object ends the routine for good; only another StartTargeting resumes the
        // turn.
        if (!turning || !target) co_return;
        Engine::Transform& transform = turning->GetTransform();
        Engine::Vector3 direction = Engine::Vector::Normalize(target->GetTransform().Position() - transform.Position());
        if (axis == Axis::x) direction.x = 0.0f;
        else if (axis == Axis::y) direction.y = 0.0f;
        else if (axis == Axis::z) direction.z = 0.0f;
        const Engine::Quaternion goal = Engine::Quat::LookRotation(direction, transform.Up());
        const Engine::Vector3 euler = Engine::Quat::EulerAngles(goal);
        if (euler.x == 0.0f && euler.y == 0.0f && euler.z == 0.0f) co_await Engine::EndOfFrame{};
        const Engine::Timeline* clock = timeline.Get();
        // Without a timeline the blend never grows, so an eased turn does not move at all.
        const float delta = clock ? static_cast<float>(clock->DeltaTime()) : 0.0f;
        // No easing time means facing the target at once (a zero would make the blend undefined).
        blend = timeToTarget > 0.0f ? blend + delta / timeToTarget : 1.0f;
        // Blends from the current rotation, not the starting one, so the steps compound: with
        // timeToTarget 2 and frames of 0.5 s the blend is 0.25, 0.5, 0.75, 1, and a still target's
        // remaining turn falls to about 75%, 37.5%, 9.4% and 0.
        transform.SetRotation(Engine::Quat::Lerp(transform.Rotation(), goal, std::min(blend, 1.0f)));
        co_await Engine::EndOfFrame{};
    }
}

}  // namespace Halvek
