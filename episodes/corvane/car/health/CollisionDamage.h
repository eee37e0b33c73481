#pragma once
// On a car or a pooled projectile: each registered contact takes Damage health from the other body,
// and a contact that leaves an enemy none is a ram kill for the manager (when it has one). A pooled
// projectile goes back to its pool on its first registered contact; anything else stops registering
// for registerCollisionDelay seconds of engine time.
//
// Only an active object registers, so two contacts of one step cannot return a shell to its pool
// twice. The ignored contacts within the object's own layer (not for enemy cars) are the scene's: they
// end with it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace QuorvexVR::Application::Pools {
class PoolMember;
}
namespace Corvane {
class CorvaneGameManager;
}
namespace Corvane::Car {
class CarUserControl;
}

namespace Corvane::Car::Health {

class CollisionDamage : public Engine::Component {
public:
    CollisionDamage() = default;

    int Damage = 0;
    float registerCollisionDelay = 0.0f;
    Engine::Ref<Corvane::CorvaneGameManager> CorvaneGameManager;

    bool RegistersCollisions() const { return registerCollision; }

    void OnActivate() override;
    void OnDeactivate() override;
    void OnContactEnter(const Engine::Collision& collision) override;

private:
    Engine::Routine CollisionCooldown();

    Engine::RoutineHandle collisionCooldown;
    Engine::RunState<bool> registerCollision{true};
    Engine::RunState<Engine::Handle<QuorvexVR::Application::Pools::PoolMember>> poolMember;
    Engine::RunState<Engine::Handle<CarUserControl>> playerUserController;
};

// Ignores contacts between two objects of `object`'s layer for as long as its scene is loaded.
void IgnoreOwnLayer(Engine::Component& component);

}  // namespace Corvane::Car::Health
