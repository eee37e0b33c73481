/*
 * Picks one preset at start, adds its offset to the object's local position and then closes part
 * of the remaining gap at each tick. Without a preset or an object to move, `moving` stays false
 * and the ticks do nothing.
 */
#include "episodes/halvek/ObjectMoverRandom.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/timecontrol/Timeline.h"

namespace Halvek {

void ObjectMoverRandom::OnCreate() {
    for (std::size_t i = 0; i < InstanceList.size(); ++i) InstanceList[i].ThisID = static_cast<int>(i);
}

void ObjectMoverRandom::OnBegin() {
    if (InstanceList.empty()) {
        Engine::Log::ErrorFormat("{0} on {1} has no presets to move toward; the object stays where it is.", TypeName(), Name());
        return;
    }
    // With three presets the index must be 0, 1 or 2, so this relies on Range leaving out its
    // upper bound.
    const instanceList& preset =
        InstanceList[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(InstanceList.size())))];
    xMaxPosition = preset.xMaxPosition;
    yMaxPosition = preset.yMaxPosition;
    zMaxPosition = preset.zMaxPosition;
    speed = preset.speed;
    // Replaces a timeline set in the scene; when no parent has one, the object does not move.
    timeline.Reset(GetComponentInParent<Engine::Timeline>(true));
    Engine::GameObject* object = MoveObject.Get();
    if (!object) return;
    basePosition = object->GetTransform().LocalPosition();
    targetPosition = basePosition + Engine::Vector3(xMaxPosition, yMaxPosition, zMaxPosition);
    moving = true;
}

void ObjectMoverRandom::Tick() {
    Engine::GameObject* object = MoveObject.Get();
    const Engine::Timeline* clock = timeline.Get();
    if (!moving || !object || !clock) return;
    Engine::Transform& transform = object->GetTransform();
    // At speed 2 a step of 0.02 s covers 4% of the remaining gap. The cap at 1 keeps a long frame
    // from overshooting the target.
    const float factor = std::min(1.0f, static_cast<float>(clock->DeltaTime()) * speed);
    transform.SetLocalPosition(Engine::Vector::Lerp(transform.LocalPosition(), targetPosition, factor));
}

}  // namespace Halvek
