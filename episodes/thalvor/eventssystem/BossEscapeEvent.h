#pragma once
// The boss got away: the level is lost.
#include "episodes/thalvor/eventssystem/GameEvent.h"

namespace Thalvor::EventsSystem {

class BossEscapeEvent : public GameEvent {};

}  // namespace Thalvor::EventsSystem
