/*
 * Takes its timeline once at the start and scales the three rates by that clock's step; without a
 * timeline it leaves the rotation alone.
 */
#include "common/Rotator.h"

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Common {

void Rotator::OnBegin() { timeline.Reset(TakeTimeline(*this, MissingTimeline::Plain)); }

void Rotator::Tick() {
    const Engine::Timeline* clock = timeline.Get();
    if (!clock) return;
    const float dt = static_cast<float>(clock->DeltaTime());
    GetTransform().Rotate({xRotation * dt, yRotation * dt, zRotation * dt});
}

}  // namespace Common
