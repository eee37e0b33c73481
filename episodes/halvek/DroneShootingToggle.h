#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "episodes/halvek/ShotSettingSwitch.h"

namespace Halvek {

// Lets the shot director's drones shoot, or stops them.
class DroneShootingToggle : public ShotSettingSwitch {
public:
    bool newState = false;
    Engine::Ref<Engine::GameObject> shotController;

protected:
    ShotController* Director() const override;
    void Apply(ShotController& director) override;
};

}  // namespace Halvek
