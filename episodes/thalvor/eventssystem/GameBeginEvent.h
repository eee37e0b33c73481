#pragma once
// Play begins (the game manager, a fresh record each time).
#include "episodes/thalvor/eventssystem/GameEvent.h"

namespace Thalvor::EventsSystem {

class GameBeginEvent : public GameEvent {};

}  // namespace Thalvor::EventsSystem
