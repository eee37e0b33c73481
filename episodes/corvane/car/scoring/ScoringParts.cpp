/*
 * Three scorers that share no state with each other and meet only in CorvaneGameManager, whose
 * running totals they raise. Each looks the manager up in OnCreate and skips its points if none
 * was found. The cannon scorer reacts to physical contacts behind a timed gate, the machine-gun
 * scorer to a call, and the ramp scorer to a body entering a volume while Boosting is set.
 */
#include "episodes/corvane/car/scoring/ScoringParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/car/ai/CarAiControl.h"
#include "episodes/corvane/car/health/CollisionDamage.h"
#include "episodes/corvane/car/speedboost/CarSpeedModifierBoostGauge.h"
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

// Contacts with no Rigidbody are ignored and leave the gate open. A contact that gets through
// starts the cooldown whether or not it scored, as long as this object is still active.
void BaseCannonKills::OnContactEnter(const Engine::Collision& collision) {
    Engine::Rigidbody* body = collision.GetRigidbody();
    if (!registerCollision || !body) return;
    const auto* health = body->GetComponent<QuorvexVR::Application::Game::ObjectHealth>();
    const int damage = collisionDamage.Get() ? collisionDamage->Damage : 0;
    CorvaneGameManager* manager = corvaneGameManager.Get();
    // Damage equal to the health is a kill: 25 minus 25 is 0 and scores, 26 minus 25 is 1 and does
    // not.
    if (health && body->GetComponent<Ai::CarAiControl>() && health->Health() - damage <= 0 && manager)
        manager->CurrentPointsForCannonKills += manager->PointsForCannonKills;
    if (!GetGameObject().ActiveInHierarchy()) return;
    collisionCooldown.Stop();
    collisionCooldown = StartRoutine(CollisionCooldown());
}

// registerCollision is false from the routine's first step until the delay has passed, and
// OnContactEnter returns early in that time.
Engine::Routine BaseCannonKills::CollisionCooldown() {
    registerCollision = false;
    co_await Engine::WaitForSeconds{registerCollisionDelay};
    registerCollision = true;
}

void BaseMinigunKills::OnCreate() {
    corvaneGameManager = Engine::Handle<CorvaneGameManager>(GetWorld().FindObjectOfType<CorvaneGameManager>());
}

void BaseMinigunKills::IncrementMachineGunKills() {
    if (CorvaneGameManager* manager = corvaneGameManager.Get())
        manager->CurrentPointsForMachineGunKills += manager->PointsForMachineGunKills;
}

// A match runs the method and returns true; other names are left to the base class.
bool BaseMinigunKills::CallNamed(std::string_view name) {
    if (name != "IncrementMachineGunKills") return Component::CallNamed(name);
    IncrementMachineGunKills();
    return true;
}

void BonusBoostOverRamp::OnCreate() {
    auto* manager = GetWorld().FindObjectOfType<CorvaneGameManager>();
    corvaneGameManager = Engine::Handle<CorvaneGameManager>(manager);
    CarUserControl* driver = manager ? manager->CarUserControl.Get() : nullptr;
    carUserControl = Engine::Handle<CarUserControl>(driver);
    carUserControlRigidbody = Engine::Handle<Engine::Rigidbody>(driver ? driver->GetComponent<Engine::Rigidbody>() : nullptr);
    carSpeedModifierBoostGauge = Engine::Handle<SpeedBoost::CarSpeedModifierBoostGauge>(
        driver ? driver->GetComponentInChildren<SpeedBoost::CarSpeedModifierBoostGauge>(true) : nullptr);
}

void BonusBoostOverRamp::OnVolumeEnter(Engine::Collider& other) {
    Engine::Rigidbody* body = other.AttachedRigidbody();
    // The body is compared, not the collider, so each collider attached to the player's Rigidbody
    // passes.
    if (!body || body != carUserControlRigidbody.Get()) return;
    const auto* gauge = carSpeedModifierBoostGauge.Get();
    CorvaneGameManager* manager = corvaneGameManager.Get();
    if (gauge && gauge->Boosting && manager) manager->CurrentPointsForBoostingOverRamp += manager->PointsForBoostingOverRamp;
}

}  // namespace Corvane::Car::Scoring
