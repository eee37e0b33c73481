/*
 * Slerps this object towards the target's rotation by a clamped share: speed 5 and a 0.02 s frame
 * turn a tenth of the way.
 */
#include "episodes/halvek/HalvekArmDelay.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Halvek {

void HalvekArmDelay::LateTick() {
    Engine::GameObject* target = objectToOrientTowards.Get();
    if (!target) return;
    const float t = Engine::Mathf::Clamp01(Engine::Time::DeltaTime() * orientationSlerpSpeed);
    GetTransform().SetRotation(Engine::Quat::Slerp(GetTransform().Rotation(), target->GetTransform().Rotation(), t));
}

}  // namespace Halvek
