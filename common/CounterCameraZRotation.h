#pragma once
// Keeps an object level against the head's roll: its own pitch and yaw, minus the camera's roll.
#include "engine/core/Component.h"

class CounterCameraZRotation : public Engine::Component {
public:
    void Tick() override;
};
