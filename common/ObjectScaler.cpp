/*
 * Fixes its goal once per activation, then closes part of the remaining gap each frame.
 */
#include "common/ObjectScaler.h"

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Common {

void ObjectScaler::OnActivate() {
    targetScale = GetTransform().LocalScale() * Engine::Vector3(xMaxScale, yMaxScale, zMaxScale);
    timeline.Reset(TakeTimeline(*this, MissingTimeline::Named));
}

void ObjectScaler::Tick() {
    const Engine::Timeline* clock = timeline.Get();
    if (!clock) return;
    Engine::Transform& t = GetTransform();
    // At speed 1 and a step of 0.02 s, a scale of 1 heading for 10 becomes 1.18; the steps shrink
    // as the gap does.
    t.SetLocalScale(Engine::Vector::Lerp(t.LocalScale(), targetScale, speed * static_cast<float>(clock->DeltaTime())));
}

void ObjectScaler::OnDeactivate() { GetTransform().SetLocalScale(originalScale); }

}  // namespace Common
