#pragma once
#include "engine/core/Ref.h"
#include "episodes/halvek/ShotSettingSwitch.h"

namespace Halvek {

// Turns on or off the level's shot director's spawning of drones when shooters run low.
class WatchSpawnLimit : public ShotSettingSwitch {
public:
    bool active = false;

    void OnBegin() override;

protected:
    ShotController* Director() const override;
    void Apply(ShotController& director) override;

private:
    Engine::Ref<ShotController> shotControllerRef;
};

}  // namespace Halvek
