#pragma once
// The boss has completed the goal of a phase (1 or 2).
#include "episodes/thalvor/eventssystem/GameEvent.h"

namespace Thalvor::EventsSystem {

class BossAIPhaseGoalsEvent : public GameEvent {
public:
    BossAIPhaseGoalsEvent() = default;
    BossAIPhaseGoalsEvent(int phaseCompleted) : bossPhaseCompleted(phaseCompleted) {}

    int bossPhaseCompleted = 0;
};

}  // namespace Thalvor::EventsSystem
