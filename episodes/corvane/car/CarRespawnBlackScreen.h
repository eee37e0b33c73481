#pragma once
// Marks the object whose image is the full-screen black screen faded around a respawn.
#include "engine/core/Component.h"

namespace Corvane::Car {

class CarRespawnBlackScreen : public Engine::Component {
public:
    CarRespawnBlackScreen() = default;
};

}  // namespace Corvane::Car
