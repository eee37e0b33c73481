/*
 * Passes a body's entry into the volume on to that body's own properties component, which holds
 * the numbers; the volume itself keeps none and does not handle leaving.
 */
#include "episodes/corvane/car/downforce/CarDownForceModifier.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/corvane/car/downforce/CarDownForceModifierProperties.h"

namespace Corvane::Car::DownForce {

void CarDownForceModifier::OnVolumeEnter(Engine::Collider& other) {
    Engine::Rigidbody* body = other.AttachedRigidbody();
    if (!body) return;
    if (auto* properties = body->GetComponent<CarDownForceModifierProperties>()) properties->ApplyDownForceModifier();
}

}  // namespace Corvane::Car::DownForce
