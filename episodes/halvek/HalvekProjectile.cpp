/*
 * Moves a pooled shot, passes its damage to whatever it enters and hands it back to its pool.
 * Activation starts a named timer that ends in SelfDeSpawn, and a hit can reach the same method
 * earlier. Damage is dealt through volume entry, while solid contact only spawns an impact effect
 * and may return the shot.
 */
#include "episodes/halvek/HalvekProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "episodes/halvek/EnemyHealth.h"
#include "episodes/halvek/EnemyShieldHealth.h"
#include "episodes/halvek/HalvekEnemyCannon.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/HalvekInteractableObject.h"
#include "episodes/halvek/HalvekWeapon.h"
#include "framework/blocks/Pool.h"

namespace Halvek {

void HalvekProjectile::OnActivate() { Invoke("SelfDeSpawn", life); }

// A shot that hits early goes back to the pool with its timer still pending. With a life of 1
// second, a shot returned at 0.4 and reused at 0.7 would otherwise vanish after 0.3 seconds.
void HalvekProjectile::OnDeactivate() { CancelInvoke("SelfDeSpawn"); }

bool HalvekProjectile::CallNamed(std::string_view name) {
    // The timer finds its method by this text, so it must match the name used in OnActivate and
    // OnDeactivate. Other names go to the base class.
    if (name != "SelfDeSpawn") return Component::CallNamed(name);
    SelfDeSpawn();
    return true;
}

void HalvekProjectile::SelfDeSpawn() {
    // An inactive shot is already back, so a second call, for instance after entering two volumes,
    // does not return it to the pool twice.
    if (!GetGameObject().ActiveInHierarchy()) return;
    QuorvexVR::Application::Pools::PoolMember* member = poolMember.Get();
    if (auto* pool = member ? member->Pool() : nullptr) pool->DeSpawn(*member);
}

void HalvekProjectile::Tick() {
    Engine::Transform& transform = GetTransform();
    // The step is per frame: a speed of 0.5 covers 45 units a second at 90 frames and 36 at 72.
    transform.Translate(Engine::Vector3(0.0f, 0.0f, speed));
    transform.Rotate(rotateProjectile);
}

void HalvekProjectile::HitTarget(Engine::Collider& other, bool whiteNoise) {
    Engine::GameObject& object = other.GetGameObject();
    // The lookups are independent, so an object with both health and a shield component takes the
    // damage on each.
    if (HalvekEnemyCannon* cannon = HalvekEnemyCannon::HitBy(other)) cannon->TakeDamage(damage);
    if (auto* health = object.GetComponent<EnemyHealth>()) {
        // Set before takeDamage so that the mark is already there while the damage is handled.
        if (whiteNoise) health->whiteNoiseImpact = true;
        health->takeDamage(damage);
    }
    if (auto* shield = object.GetComponent<EnemyShieldHealth>()) shield->takeDamage(damage);
    if (auto* interactable = object.GetComponent<HalvekInteractableObject>()) interactable->OnHit(damage);
}

void HalvekProjectile::OnVolumeEnter(Engine::Collider& other) {
    // A tagged collider neither takes damage nor ends the shot.
    if (other.GetGameObject().CompareTag(ignoreTag)) return;
    HitTarget(other);
    SelfDeSpawn();
}

void HalvekProjectile::OnContactEnter(const Engine::Collision& collision) {
    Engine::GameObject* object = collision.GetGameObject();
    if (!object) return;
    if (object->CompareTag(ignoreTag)) {
        // Has the physics ignore this pair of colliders, so the tagged object stops blocking the
        // shot.
        if (Engine::Collider* mine = collision.ThisCollider(); mine && collision.GetCollider())
            Engine::Physics::IgnoreCollision(*collision.GetCollider(), *mine);
    }
    if (HalvekGameplayManager* gameplay = HalvekGameplayManager::Instance())
        if (auto* impacts = gameplay->HitImpactPoolPlayerProjectile.Get())
            impacts->Spawn(GetTransform().Position(), Engine::Quat::Identity());
    if (object->GetComponentInParent<HalvekWeapon>()) SelfDeSpawn();
}

}  // namespace Halvek
