#pragma once
// The player stunned the boss for `timeStun` seconds.
#include "episodes/thalvor/eventssystem/GameEvent.h"

namespace Thalvor::EventsSystem {

class BossStunEffectEvent : public GameEvent {
public:
    BossStunEffectEvent() = default;
    BossStunEffectEvent(float timeToStun) : timeStun(timeToStun) {}

    float timeStun = 0.0f;
};

}  // namespace Thalvor::EventsSystem
