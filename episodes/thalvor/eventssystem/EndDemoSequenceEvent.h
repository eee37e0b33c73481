#pragma once
// A step of the end of play: 0 play is over, 1 the outro as a win, 2 the outro as a loss.
#include "episodes/thalvor/eventssystem/GameEvent.h"

namespace Thalvor::EventsSystem {

class EndDemoSequenceEvent : public GameEvent {
public:
    EndDemoSequenceEvent() = default;
    EndDemoSequenceEvent(int step) : sequenceStep(step) {}

    int sequenceStep = 0;
};

}  // namespace Thalvor::EventsSystem
