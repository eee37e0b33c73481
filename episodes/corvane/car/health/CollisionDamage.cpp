/*
 * Takes health from the body a contact brings, then either gives its own object back to the pool
 * or starts a cooldown. OnActivate fetches the pool membership by which OnContactEnter chooses
 * between the two. The registerCollision flag links the contact handler with the coroutine: while
 * it is false, contacts are passed over.
 */
#include "episodes/corvane/car/health/CollisionDamage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/car/ai/CarAiControl.h"
#include "framework/blocks/ObjectHealth.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Corvane::Car::Health {

void IgnoreOwnLayer(Engine::Component& component) {
    const int layer = component.GetGameObject().Layer();
    Engine::Physics::IgnoreLayerCollision(layer, layer, true, component.GetGameObject().GetScene());
}

void CollisionDamage::OnActivate() {
    if (!GetComponent<Ai::CarAiControl>()) IgnoreOwnLayer(*this);
    poolMember = Engine::Handle<QuorvexVR::Application::Pools::PoolMember>(
        GetComponent<QuorvexVR::Application::Pools::PoolMember>());
}

void CollisionDamage::OnDeactivate() { collisionCooldown.Stop(); }

void CollisionDamage::OnContactEnter(const Engine::Collision& collision) {
    Engine::Rigidbody* body = collision.GetRigidbody();
    if (!registerCollision || !body || !GetGameObject().ActiveInHierarchy()) return;
    if (auto* health = body->GetComponent<QuorvexVR::Application::Game::ObjectHealth>()) {
        // The kill is decided on the health that will be left: 30 health and 30 Damage leave 0 and
        // count, while 31 health leaves 1 and does not.
        if (health->Health() - Damage <= 0)
            if (Corvane::CorvaneGameManager* manager = CorvaneGameManager.Get()) manager->IncrementRamKills();
        health->SetHealth(health->Health() - Damage);
    }
    auto* member = poolMember.Get();
    if (member && member->Pool()) {
        member->Pool()->DeSpawn(*member);
        return;
    }
    // Stopping the earlier run first keeps its wait from setting registerCollision back to true in
    // the middle of the new one.
    collisionCooldown.Stop();
    collisionCooldown = StartRoutine(CollisionCooldown());
}

Engine::Routine CollisionDamage::CollisionCooldown() {
    registerCollision = false;
    co_await Engine::WaitForSeconds{registerCollisionDelay};
    registerCollision = true;
}

}  // namespace Corvane::Car::Health
