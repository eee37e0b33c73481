/*
 * Turns a car's passage through a trigger volume into speed requests: entry goes through the car's
 * own properties component, exit straight to its CarController.
 */
#include "episodes/corvane/car/ai/CarAiSpeedModifier.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/corvane/car/CarController.h"
#include "episodes/corvane/car/ai/CarAiSpeedModifierProperties.h"

namespace Corvane::Car::Ai {

void CarAiSpeedModifier::OnVolumeEnter(Engine::Collider& other) {
    // The components are looked for on the attached body rather than on the collider that touched
    // the volume, so a collider without them still leads to its car.
    Engine::Rigidbody* body = other.AttachedRigidbody();
    auto* properties = body ? body->GetComponent<CarAiSpeedModifierProperties>() : nullptr;
    if (!properties) return;
    properties->ApplySpeedModifier(triggerPosition, TargetType::FullTorqueOverAllWheels);
    properties->ApplySpeedModifier(triggerPosition, TargetType::TopSpeed);
}

void CarAiSpeedModifier::OnVolumeExit(Engine::Collider& other) {
    if (!resetSpeedOnExit) return;
    Engine::Rigidbody* body = other.AttachedRigidbody();
    if (auto* car = body ? body->GetComponent<CarController>() : nullptr) car->SmoothSpeedModifications(speedOnExit);
}

}  // namespace Corvane::Car::Ai
