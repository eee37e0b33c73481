/*
 * Records a start and a target in OnBegin, then moves the object toward the target on timeline
 * time.
 */
#include "episodes/orthelle/ObjectMover.h"

#include "engine/core/GameObject.h"

#include "common/TakeTimeline.h"
#include "engine/core/Transform.h"

namespace Orthelle {

void ObjectMover::OnBegin() {
    timeline.Reset(Common::TakeTimeline(*this, Common::MissingTimeline::Named));
    basePosition = GetTransform().LocalPosition();
    targetPosition = basePosition + Engine::Vector3(xMaxPosition, yMaxPosition, zMaxPosition);
}

void ObjectMover::Tick() {
    const Engine::Timeline* clock = timeline.Get();
    if (!clock) return;
    Engine::Transform& transform = GetTransform();
    // Blending starts from the current position, so each tick covers a share of what remains: at
    // 0.02 seconds and speed 1, a distance of 10 shrinks by 0.2, then by 0.196.
    transform.SetLocalPosition(
        Engine::Vector::Lerp(transform.LocalPosition(), targetPosition, static_cast<float>(clock->DeltaTime()) * speed));
}

}  // namespace Orthelle
