#pragma once
// A track volume that gives each car driving into it a new top speed, by the car's own
// CarSpeedModifierProperties (eased in). The zone never restores the old top speed itself.
#include "engine/core/Component.h"

namespace Corvane::Car::SpeedBoost {

class CarSpeedModifier : public Engine::Component {
public:
    CarSpeedModifier() = default;
    void OnVolumeEnter(Engine::Collider& other) override;
};

}  // namespace Corvane::Car::SpeedBoost
