#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "episodes/halvek/ShotSettingSwitch.h"

namespace Halvek {

// Sets the count of shooters below which the shot director spawns drones.
class SetRangeDroneLimit : public ShotSettingSwitch {
public:
    int newInt = 0;
    Engine::Ref<Engine::GameObject> shotController;

protected:
    ShotController* Director() const override;
    void Apply(ShotController& director) override;
};

}  // namespace Halvek
