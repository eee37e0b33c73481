#pragma once
// Something hit the player: the knock-back it gives.
#include "episodes/thalvor/eventssystem/GameEvent.h"

namespace Thalvor::EventsSystem {

class PlayerWasHitEvent : public GameEvent {
public:
    PlayerWasHitEvent() = default;
    PlayerWasHitEvent(float dur, bool goo, float speed, float delt)
        : knockedBackDur(dur), wasGoo(goo), knockedBackSpeed(speed), speedDelta(delt) {}

    float knockedBackDur = 0.0f;
    bool wasGoo = false;
    float knockedBackSpeed = 0.0f;
    float speedDelta = 0.0f;
};

}  // namespace Thalvor::EventsSystem
