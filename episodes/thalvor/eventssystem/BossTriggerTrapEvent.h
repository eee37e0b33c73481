/*
 * Carries a name, a position and a kill flag to this type's own listeners; the bus sorts by type,
 * so BossTargetHitEvent's listeners do not receive it despite the equal fields.
 */
#pragma once
// The boss set off a trap.
#include <string>
#include <utility>

#include "engine/math/Math.h"
#include "episodes/thalvor/eventssystem/GameEvent.h"

namespace Thalvor::EventsSystem {

class BossTriggerTrapEvent : public GameEvent {
public:
    BossTriggerTrapEvent() = default;
    BossTriggerTrapEvent(std::string name, const Engine::Vector3& pos, bool killed)
        : hitObjectName(std::move(name)), hitObjPosition(pos), isKilled(killed) {}

    std::string hitObjectName;
    Engine::Vector3 hitObjPosition{0.0f};
    bool isKilled = false;
};

}  // namespace Thalvor::EventsSystem
