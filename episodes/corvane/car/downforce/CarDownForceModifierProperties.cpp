/*
 * Hands the car's down-force and its duration to the CarController found in OnCreate; on an object
 * without that controller the request is dropped.
 */
#include "episodes/corvane/car/downforce/CarDownForceModifierProperties.h"

#include "engine/core/GameObject.h"
#include "episodes/corvane/car/CarController.h"

namespace Corvane::Car::DownForce {

void CarDownForceModifierProperties::OnCreate() {
    carController = Engine::Handle<CarController>(GetComponent<CarController>());
}

void CarDownForceModifierProperties::ApplyDownForceModifier() {
    if (CarController* car = carController.Get())
        car->ApplyDownForceModifierProperty(targetValueData.downForce, targetValueData.seconds);
}

}  // namespace Corvane::Car::DownForce
