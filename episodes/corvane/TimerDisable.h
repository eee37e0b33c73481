#pragma once
// Switches its object off a set number of seconds of engine time after each activation.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class TimerDisable : public Engine::Component {
public:
    TimerDisable() = default;

    float lifeTime = 0.0f;

    void OnActivate() override;
    void OnDeactivate() override;

private:
    Engine::Routine Countdown();

    Engine::RoutineHandle timer;
};
