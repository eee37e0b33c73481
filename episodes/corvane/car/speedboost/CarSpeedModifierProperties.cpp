/*
 * Looks up the car's controller once at creation and hands it a speed to ease towards, either the
 * boost speed or its own top speed; without a controller both calls do nothing.
 */
#include "episodes/corvane/car/speedboost/CarSpeedModifierProperties.h"

#include "engine/core/GameObject.h"
#include "episodes/corvane/car/CarController.h"

namespace Corvane::Car::SpeedBoost {

void CarSpeedModifierProperties::OnCreate() {
    carController = Engine::Handle<CarController>(GetComponent<CarController>());
}

void CarSpeedModifierProperties::ApplyCarSpeedModifier() {
    if (CarController* car = carController.Get()) car->ApplySpeedModification(targetValueData.boostSpeed);
}

void CarSpeedModifierProperties::RestoreCarSpeedModifier() {
    // The cast drops a fraction: 100.5 becomes 100.
    if (CarController* car = carController.Get()) car->SmoothSpeedModifications(static_cast<int>(car->TopSpeedInternal()));
}

}  // namespace Corvane::Car::SpeedBoost
