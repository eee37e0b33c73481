#pragma once
// The level's phase changes, with the speed factor as it stood before the phase's easing began
// (the level controller's reused record; the boss's end-game trigger announces phase 4 itself).
#include "episodes/thalvor/eventssystem/GameEvent.h"

namespace Thalvor::EventsSystem {

class PhaseChangeEvent : public GameEvent {
public:
    PhaseChangeEvent() = default;
    PhaseChangeEvent(int phase, float phaseSpeed) : currentPhase(phase), currentPhaseSpeed(phaseSpeed) {}

    int currentPhase = 0;
    float currentPhaseSpeed = 0.0f;
};

}  // namespace Thalvor::EventsSystem
