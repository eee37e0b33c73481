#pragma once
// An event type for scene wiring: a death, with the kind of damage that caused it. Nothing in the game
// raises it.
#include "engine/core/BindableEvent.h"
#include "episodes/kestamir/DamageType.h"

namespace Kestamir {

class DeathEvent : public Engine::BindableEvent<DamageType> {};

}  // namespace Kestamir
