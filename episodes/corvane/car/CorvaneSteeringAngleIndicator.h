#pragma once
// An indicator of the player's steering, turned about its z axis with the head.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Corvane::Car {

class CarUserControl;

class CorvaneSteeringAngleIndicator : public Engine::Component {
public:
    CorvaneSteeringAngleIndicator() = default;

    Engine::Ref<CarUserControl> carUserControl;
    float rotationMult = 1.0f;

    void LateTick() override;
};

}  // namespace Corvane::Car
