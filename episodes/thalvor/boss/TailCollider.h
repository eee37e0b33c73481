#pragma once
// Marks the boss's tail among its "Boss" colliders: a tail hit on the swimmer also throws sparks.
#include "engine/core/Component.h"

namespace Thalvor::Boss {

class TailCollider : public Engine::Component {};

}  // namespace Thalvor::Boss
