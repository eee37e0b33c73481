#pragma once
// Spins its object about its own up axis at `speed` degrees per second of engine time.
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Common {

class Rotate : public Engine::Component {
public:
    Rotate() = default;

    float speed = 10.0f;

    void Tick() override { GetTransform().Rotate({0.0f, speed * Engine::Time::DeltaTime(), 0.0f}); }
};

}  // namespace Common
