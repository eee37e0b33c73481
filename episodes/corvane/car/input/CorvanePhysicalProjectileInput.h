#pragma once
// Marks the cannon's object for the scene; it has no behaviour of its own.
#include "engine/core/Component.h"

namespace Corvane::Car::Input {

class CorvanePhysicalProjectileInput : public Engine::Component {
public:
    CorvanePhysicalProjectileInput() = default;
};

}  // namespace Corvane::Car::Input
