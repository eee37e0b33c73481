#pragma once
// An enemy speed zone on the track: an enemy car entering it takes its own torque and top speed for
// this zone; with resetSpeedOnExit, any car leaving it (the player's too) eases to speedOnExit.
// Colliders without a body are ignored both ways.
#include "engine/core/Component.h"
#include "episodes/corvane/car/ai/TriggerPosition.h"

namespace Corvane::Car::Ai {

class CarAiSpeedModifier : public Engine::Component {
public:
    CarAiSpeedModifier() = default;

    TriggerPosition triggerPosition = TriggerPosition::NearInFront;
    bool resetSpeedOnExit = false;
    int speedOnExit = 145;

    void OnVolumeEnter(Engine::Collider& other) override;
    void OnVolumeExit(Engine::Collider& other) override;
};

}  // namespace Corvane::Car::Ai
