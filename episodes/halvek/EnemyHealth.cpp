/*
 * Splits a hit into two stages. takeDamage lowers the points at once and starts a delayed
 * damageEvent, while Tick compares the points with the thresholds each frame and, at 0 or below,
 * applies the shooter's death rule. Both work through componentRef, so a part with mainObject set
 * spends and watches the main object's points. OnActivate resets the state for each new life.
 */
#include "episodes/halvek/EnemyHealth.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/DroneMovement.h"
#include "episodes/halvek/HalvekEnemy.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/PoolEvents.h"

namespace Halvek {

void EnemyHealth::OnActivate() {
    // A flag left set by an earlier life would keep new hits from starting their damage event.
    isCounting = false;
    deathRaised = false;
    Engine::GameObject* main = mainObject.Get();
    usingObject.Reset(main ? main : &GetGameObject());
    componentRef.Reset(main ? main->GetComponent<EnemyHealth>() : this);
    currentHealth = startingHealth;
    healthDisplay.Reset(GetComponentInChildren<Engine::TextMesh>(true));
    ShowHealth();
    for (Threshold& entry : InstanceList) entry.alreadyDid = false;
}

void EnemyHealth::OnBegin() {
    halvekGameplaymanagerRef.Reset(HalvekGameplayManager::Instance());
    if (HalvekGameplayManager* hub = halvekGameplaymanagerRef.Get()) timeline.Reset(hub->GetTimeline());
}

void EnemyHealth::ShowHealth() {
    if (Engine::TextMesh* display = healthDisplay.Get()) display->text = std::to_string(currentHealth);
}

HalvekEnemy* EnemyHealth::Shooter() const {
    if (HalvekEnemy* set = currentEnemy.Get()) return set;
    return GetComponent<HalvekEnemy>();
}

void EnemyHealth::takeDamage(int amount) {
    if (disableColliderOnHit)
        if (Engine::GameObject* target = usingObject.Get())
            if (auto* collider = target->GetComponent<Engine::Collider>()) collider->SetEnabled(false);
    EnemyHealth* health = componentRef.Get();
    // Hits on an enemy already at 0 or below take no more points and raise no events.
    if (!health || health->currentHealth <= 0) return;
    if (whiteNoiseImpact) {
        // Cleared before the event is raised, so one Sonic shot counts for one hit.
        whiteNoiseImpact = false;
        whiteNoiseDamageEvent.Invoke();
    }
    health->currentHealth -= amount;
    ShowHealth();
    // Hits during a running wait share its event: with eventWaitBetween at 0.5, hits at 0 and 0.2
    // seconds raise one damageEvent at 0.5. An inactive object starts no wait.
    if (!isCounting && GetGameObject().ActiveInHierarchy()) {
        isCounting = true;
        StartRoutine(DamageEventWait());
    }
}

Engine::Routine EnemyHealth::DamageEventWait() {
    co_await Engine::WaitForSeconds{eventWaitBetween, timeline.Get()};
    isCounting = false;
    damageEvent.Invoke();
}

void EnemyHealth::Tick() {
    EnemyHealth* health = componentRef.Get();
    if (!health) return;
    // Runs before the death check, so a threshold at 0 still switches its objects on the frame the
    // enemy dies.
    for (Threshold& entry : InstanceList) {
        // An entry applies at or below atHealth: from 50 points, hits of 15 leave 35, 20 and 5, so
        // an entry at 20 applies after the second. Without oneTime it applies again each frame.
        if (entry.atHealth < health->currentHealth || entry.alreadyDid) continue;
        for (const auto& object : entry.hideObjects)
            if (Engine::GameObject* o = object.Get()) o->SetActive(false);
        for (const auto& object : entry.showObjects)
            if (Engine::GameObject* o = object.Get()) o->SetActive(true);
        if (entry.oneTime) entry.alreadyDid = true;
    }
    if (health->currentHealth > 0) return;
    if (const HalvekGameplayManager* hub = halvekGameplaymanagerRef.Get(); hub && hub->GameIsOver) return;
    HalvekEnemy* shooter = Shooter();
    if (!shooter) return;
    // The order sets precedence: killRendererInstead wins over a regeneration time, and only an
    // enemy with neither goes through the removal below.
    if (shooter->killRendererInstead) {
        shooter->RegenerationProcess(false);
    } else if (shooter->regenerationTime != 0.0f) {
        shooter->RegenerationProcess(true);
    } else if (!deathRaised) {
        // Once a life: an enemy whose death leaves it in the scene would raise its death every frame.
        deathRaised = true;
        shooter->enableOnDeath.Invoke();
        if (shooter->disableOnDeath)
            if (Engine::GameObject* target = usingObject.Get()) target->SetActive(false);
        if (!shooter->ignorePool) {
            Engine::GameObject* root = shooter->parentObject.Get();
            if (DroneMovement* drone = root ? root->GetComponent<DroneMovement>() : nullptr) drone->SelfDeSpawn();
            else if (PoolEvents* events = root ? root->GetComponent<PoolEvents>() : nullptr) events->SelfDeSpawn();
        }
    }
}

}  // namespace Halvek
