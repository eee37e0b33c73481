#pragma once
// A track volume that presses each car driving into it harder onto the track, by the car's own
// CarDownForceModifierProperties. Colliders without a body, and cars without those properties, pass.
#include "engine/core/Component.h"

namespace Corvane::Car::DownForce {

class CarDownForceModifier : public Engine::Component {
public:
    CarDownForceModifier() = default;
    void OnVolumeEnter(Engine::Collider& other) override;
};

}  // namespace Corvane::Car::DownForce
