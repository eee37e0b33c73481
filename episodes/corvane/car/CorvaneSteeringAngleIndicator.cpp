/*
 * Turns its object about the local z axis by the driver's head rotation times rotationMult,
 * keeping the last rotation while carUserControl is unset.
 */
#include "episodes/corvane/car/CorvaneSteeringAngleIndicator.h"

#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "episodes/corvane/car/CarUserControl.h"

namespace Corvane::Car {

void CorvaneSteeringAngleIndicator::LateTick() {
    if (const CarUserControl* driver = carUserControl.Get())
        GetTransform().SetLocalRotation(Engine::Quat::Euler(0.0f, 0.0f, driver->HeadRotation() * rotationMult));
}

}  // namespace Corvane::Car
