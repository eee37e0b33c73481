#pragma once
// The world moves back towards the origin: every listener moves its own transform by the amount.
#include "engine/math/Math.h"
#include "episodes/thalvor/eventssystem/GameEvent.h"

namespace Thalvor::EventsSystem {

class WorldShiftEvent : public GameEvent {
public:
    WorldShiftEvent() = default;
    WorldShiftEvent(const Engine::Vector3& vec) : shiftAmount(vec) {}

    Engine::Vector3 shiftAmount{0.0f};
};

}  // namespace Thalvor::EventsSystem
