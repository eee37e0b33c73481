#pragma once
// Marks an obstacle the trident breaks (on the "Obstacle" layer).
#include "engine/core/Component.h"

namespace Thalvor::Environment {

class BreakableRock : public Engine::Component {};

}  // namespace Thalvor::Environment
