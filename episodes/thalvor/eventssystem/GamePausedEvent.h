#pragma once
// The game paused (true) or resumed (false).
#include "episodes/thalvor/eventssystem/GameEvent.h"

namespace Thalvor::EventsSystem {

class GamePausedEvent : public GameEvent {
public:
    GamePausedEvent() = default;
    GamePausedEvent(bool paused) : isPaused(paused) {}

    bool isPaused = false;
};

}  // namespace Thalvor::EventsSystem
