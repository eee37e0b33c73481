#pragma once
// An event type for scene wiring: a hit, with the damage and the health left. Nothing in the game
// raises it.
#include "engine/core/BindableEvent.h"

namespace Kestamir {

class DamageTakenEvent : public Engine::BindableEvent<int, int> {};

}  // namespace Kestamir
