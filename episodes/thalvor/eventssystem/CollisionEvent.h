#pragma once
// Something collided with the boss. The bus's own event, not the framework's editor-bindable
// collision event of the same name.
#include <string>
#include <utility>

#include "engine/math/Math.h"
#include "episodes/thalvor/eventssystem/GameEvent.h"

namespace Thalvor::EventsSystem {

class CollisionEvent : public GameEvent {
public:
    CollisionEvent() = default;
    CollisionEvent(std::string name, const Engine::Vector3& pos) : hitObjectName(std::move(name)), hitObjPosition(pos) {}

    std::string hitObjectName;
    Engine::Vector3 hitObjPosition{0.0f};
};

}  // namespace Thalvor::EventsSystem
