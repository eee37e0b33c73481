#pragma once
// An enemy that fires at the player (a drone or a rig on its path). The player's side tells enemies
// apart by this component on a collider's object or a parent: enemy shots pass through them.
#include "engine/core/Component.h"

namespace Halvek {

class HalvekEnemy : public Engine::Component {};

}  // namespace Halvek
