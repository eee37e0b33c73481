#pragma once
// Marks a respawn point: its object's position and rotation are where a car is put back.
#include "engine/core/Component.h"

namespace Corvane::Car {

class CarRespawnPosition : public Engine::Component {
public:
    CarRespawnPosition() = default;
};

}  // namespace Corvane::Car
