#pragma once
// A hittable part of the boss was hit, and whether that killed it.
#include <string>
#include <utility>

#include "engine/math/Math.h"
#include "episodes/thalvor/eventssystem/GameEvent.h"

namespace Thalvor::EventsSystem {

class BossTargetHitEvent : public GameEvent {
public:
    BossTargetHitEvent() = default;
    BossTargetHitEvent(std::string name, const Engine::Vector3& pos, bool killed)
        : hitObjectName(std::move(name)), hitObjPosition(pos), isKilled(killed) {}

    std::string hitObjectName;
    Engine::Vector3 hitObjPosition{0.0f};
    bool isKilled = false;
};

}  // namespace Thalvor::EventsSystem
