/*
 * Runs the cannon as a loop between a flag and a routine: Tick turns openPanel into a new
 * PanelCycle, and the routine's last step raises the flag again. Damage ends the loop by stopping
 * the routine and clearing isAlive, which both Tick and PrepareForAttack test. The waits run on
 * the gameplay manager's timeline, and shots and flashes come from its pools.
 */
#include "episodes/halvek/HalvekEnemyCannon.h"

#include "engine/animation/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/HalvekPlayer.h"
#include "framework/blocks/Pool.h"

namespace Halvek {

void HalvekEnemyCannon::OnBegin() {
    currentHealth = maxHealth;
    if (startCannonOnStart) openPanel = true;
    if (!halvekGameplaymanagerRef) halvekGameplaymanagerRef.Reset(HalvekGameplayManager::Instance());
    // GetTimeline returns what the gameplay manager's OnBegin stored, so that must have run before
    // this to find a timeline.
    if (!timeline)
        if (HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get()) timeline.Reset(gameplay->GetTimeline());
}

void HalvekEnemyCannon::Tick() {
    if (manualAttack || !openPanel || !isAlive) return;
    openPanel = false;
    StopRoutine(cannonProcess);
    PrepareForAttack();
}

void HalvekEnemyCannon::PrepareForAttack() {
    if (!isAlive) return;
    StopRoutine(cannonProcess);
    cannonProcess = StartRoutine(PanelCycle());
}

// With the default times the shot leaves at 2 s and the panel closes at 4 s; Tick then starts the
// next cycle of an automatic cannon, so its shots come about 4 s apart.
Engine::Routine HalvekEnemyCannon::PanelCycle() {
    co_await Engine::WaitForSeconds{waitToOpenTime, timeline.Get()};
    if (Engine::Animator* panel = anim.Get()) panel->SetTrigger("cannonOpen");
    DoRangeAttack();
    co_await Engine::WaitForSeconds{stayOpenTime, timeline.Get()};
    if (Engine::Animator* panel = anim.Get()) panel->SetTrigger("cannonClose");
    openPanel = true;
}

void HalvekEnemyCannon::DoRangeAttack() {
    HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get();
    Engine::GameObject* muzzle = emitter.Get();
    if (!gameplay || !muzzle) return;
    const Engine::Vector3 at = muzzle->GetTransform().Position();
    // The shot is spawned unturned and then aimed; without a main camera it keeps the identity
    // rotation.
    if (auto* pool = gameplay->EnemyProjectilePool.Get())
        if (Engine::GameObject* shot = pool->Spawn(at, Engine::Quat::Identity()))
            if (Engine::Camera* camera = Engine::Camera::Main()) shot->GetTransform().LookAt(camera->GetTransform().Position());
    if (muzzleFlashTemplate)
        if (auto* flashes = gameplay->DroneMuzzleFlashPool.Get()) flashes->Spawn(at, muzzle->GetTransform().Rotation());
}

void HalvekEnemyCannon::TakeDamage(int amount) {
    // From 600 points, hits of 250 leave 350, 100 and -150; only the third goes on to the death
    // steps.
    if (currentHealth > 0) {
        currentHealth -= amount;
        if (currentHealth > 0) return;
    }
    if (!deathEnable) return;
    // The cycle stops here and not in Death, so it fires no shot during the delay.
    StopRoutine(cannonProcess);
    Invoke("Death", DeathDelaySeconds);
    isAlive = false;
}

void HalvekEnemyCannon::Death() {
    if (Engine::GameObject* wreck = deathEnable.Get()) wreck->SetActive(true);
    if (Engine::GameObject* cannon = disableObject.Get()) cannon->SetActive(false);
}

bool HalvekEnemyCannon::CallNamed(std::string_view name) {
    if (name == "Death") Death();
    else if (name == "PrepareForAttack") PrepareForAttack();
    else if (name == "DoRangeAttack") DoRangeAttack();
    else return Component::CallNamed(name);
    return true;
}

HalvekEnemyCannon* HalvekEnemyCannon::HitBy(const Engine::Collider& collider) {
    const Engine::GameObject& object = collider.GetGameObject();
    const Engine::GameObject* parent = object.Parent();
    const Engine::GameObject* grandparent = parent ? parent->Parent() : nullptr;
    // A collider without a grandparent object belongs to no cannon.
    if (!grandparent || object.Name() == DoorColliderName) return nullptr;
    return grandparent->GetComponent<HalvekEnemyCannon>();
}

}  // namespace Halvek
