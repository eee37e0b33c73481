#pragma once
// The car level's points for cannon kills: a shell scores when its damage will kill the enemy car it
// hits, once per cooldown.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace Corvane {
class CorvaneGameManager;
}
namespace Corvane::Car::Health {
class CollisionDamage;
}

namespace Corvane::Car::Scoring {

class BaseCannonKills : public Engine::Component {
public:
    BaseCannonKills() = default;

    float registerCollisionDelay = 0.0f;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnContactEnter(const Engine::Collision& collision) override;

private:
    Engine::Routine CollisionCooldown();

    Engine::RunState<Engine::Handle<CorvaneGameManager>> corvaneGameManager;
    Engine::RoutineHandle collisionCooldown;
    Engine::RunState<bool> registerCollision{true};
    Engine::RunState<Engine::Handle<Health::CollisionDamage>> collisionDamage;
};

}  // namespace Corvane::Car::Scoring
