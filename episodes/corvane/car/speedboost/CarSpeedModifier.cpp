/*
 * Hands the entry of a collider on to the CarSpeedModifierProperties of its Rigidbody, which
 * applies the new speed; colliders without a body or without those properties are ignored.
 */
#include "episodes/corvane/car/speedboost/CarSpeedModifier.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/corvane/car/speedboost/CarSpeedModifierProperties.h"

namespace Corvane::Car::SpeedBoost {

void CarSpeedModifier::OnVolumeEnter(Engine::Collider& other) {
    Engine::Rigidbody* body = other.AttachedRigidbody();
    if (!body) return;
    if (auto* properties = body->GetComponent<CarSpeedModifierProperties>()) properties->ApplyCarSpeedModifier();
}

}  // namespace Corvane::Car::SpeedBoost
