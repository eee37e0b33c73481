#pragma once
// Turns its object by (xRotation, yRotation, zRotation) degrees per second of its timeline, as local
// Euler angles, so it stops with the game's clocks.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/timecontrol/Timeline.h"

namespace Common {

class Rotator : public Engine::Component {
public:
    Rotator() = default;

    float xRotation = 0.0f;
    float yRotation = 0.0f;
    float zRotation = 0.0f;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;

    void OnBegin() override;
    void Tick() override;
};

}  // namespace Common
