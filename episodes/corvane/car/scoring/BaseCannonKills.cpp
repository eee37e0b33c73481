/*
 * Adds cannon-kill points to the game manager when a contact would leave a car that has
 * CarAiControl with no health. A hit passes the registerCollision gate, is scored, and then starts
 * the routine that shuts the gate for registerCollisionDelay seconds.
 */
#include "episodes/corvane/car/scoring/BaseCannonKills.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/car/ai/CarAiControl.h"
#include "episodes/corvane/car/health/CollisionDamage.h"
#include "framework/blocks/ObjectHealth.h"

namespace Corvane::Car::Scoring {

void BaseCannonKills::OnCreate() {
    corvaneGameManager = Engine::Handle<CorvaneGameManager>(GetWorld().FindObjectOfType<CorvaneGameManager>());
}

void BaseCannonKills::OnActivate() {
    Health::IgnoreOwnLayer(*this);
    collisionDamage = Engine::Handle<Health::CollisionDamage>(GetComponent<Health::CollisionDamage>());
}

void BaseCannonKills::OnDeactivate() { collisionCooldown.Stop(); }

void BaseCannonKills::OnContactEnter(const Engine::Collision& collision) {
    Engine::Rigidbody* body = collision.GetRigidbody();
    if (!registerCollision || !body) return;
    const auto* health = body->GetComponent<QuorvexVR::Application::Game::ObjectHealth>();
    const int damage = collisionDamage.Get() ? collisionDamage->Damage : 0;
    CorvaneGameManager* manager = corvaneGameManager.Get();
    // Health minus damage decides: 30 health against 40 damage gives -10 and scores, while 50
    // against 40 leaves 10 and does not.
    if (health && body->GetComponent<Ai::CarAiControl>() && health->Health() - damage <= 0 && manager)
        manager->CurrentPointsForCannonKills += manager->PointsForCannonKills;
    // A hit that scored nothing starts the cooldown too. An inactive object returns here, after
    // its points were added, and starts no routine.
    if (!GetGameObject().ActiveInHierarchy()) return;
    collisionCooldown.Stop();
    collisionCooldown = StartRoutine(CollisionCooldown());
}

Engine::Routine BaseCannonKills::CollisionCooldown() {
    registerCollision = false;
    co_await Engine::WaitForSeconds{registerCollisionDelay};
    registerCollision = true;
}

}  // namespace Corvane::Car::Scoring
