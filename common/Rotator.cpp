#include "common/Rotator.h"

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void Rotator::OnBegin() { timeline.Reset(Common::TakeTimeline(*this, Common::MissingTimeline::Plain)); }

void Rotator::Tick() {
    const Engine::Timeline* clock = timeline.Get();
    if (!clock) return;
    const float dt = static_cast<float>(clock->DeltaTime());
    GetTransform().Rotate({xRotation * dt, yRotation * dt, zRotation * dt});
}
