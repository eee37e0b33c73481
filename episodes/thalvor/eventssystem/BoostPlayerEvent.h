#pragma once
// The player is to dash: for how long, how fast and how quickly it gets there.
#include "episodes/thalvor/eventssystem/GameEvent.h"

namespace Thalvor::EventsSystem {

class BoostPlayerEvent : public GameEvent {
public:
    BoostPlayerEvent() = default;
    BoostPlayerEvent(float dur, float speed, float delt) : dashDuration(dur), dashSpeed(speed), dashDeltaMult(delt) {}

    float dashDuration = 0.0f;
    float dashSpeed = 0.0f;
    float dashDeltaMult = 0.0f;
};

}  // namespace Thalvor::EventsSystem
