#pragma once
// Turns its object by (velocityX, velocityY, velocityZ) degrees per second of engine time, as local
// Euler angles.
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Common {

class Rotate_Animation : public Engine::Component {
public:
    Rotate_Animation() = default;
    Rotate_Animation(const Rotate_Animation& other) = default;

    int velocityX = 0;
    int velocityY = 0;
    int velocityZ = 0;

    void Tick() override {
        const float dt = Engine::Time::DeltaTime();
        GetTransform().Rotate({static_cast<float>(velocityX) * dt, static_cast<float>(velocityY) * dt,
                               static_cast<float>(velocityZ) * dt});
    }
};

}  // namespace Common
