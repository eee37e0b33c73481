/*
 * Damage ends up in CheckHealth, which subtracts it and, on the first drop to zero or below, plays
 * the death, reports the kill and starts the Despawn wait. That wait ends by switching the effects
 * off, returning the object to its pool and reporting the despawn. ActivateEscape does the same
 * clearing up without a death. The handle of the wait also blocks further damage, so OnActivate
 * has to clear it for each new life.
 */
#include "episodes/kestamir/SkarnidHealth.h"

#include <stdexcept>

#include "common/DissolveEnemy.h"
#include "common/DissolveEnemyMaterial.h"
#include "common/fx/MaterialSwapOnEnable.h"
#include "common/fx/MeshMaterialSwapOnEnable.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/TrailRenderer.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/kestamir/KestamirGameManager.h"
#include "episodes/kestamir/SkarnidAudioController.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Kestamir {

void SkarnidHealth::OnCreate() {
    timelineComponent = GetComponent<Engine::Timeline>();
    poolMemberComponent = GetComponent<QuorvexVR::Application::Pools::PoolMember>();
    if (!gameManager.Get()) gameManager.Reset(GetWorld().FindObjectOfType<KestamirGameManager>());
    currentHealth = totalHealth;
}

void SkarnidHealth::OnActivate() {
    hasDied = false;
    if (!timelineComponent.Get()) timelineComponent = GetComponent<Engine::Timeline>();
    if (!poolMemberComponent.Get()) poolMemberComponent = GetComponent<QuorvexVR::Application::Pools::PoolMember>();
    // The wait of a death the pool cut short ended with the last life.
    StopRoutine(despawnProcess);
    despawnProcess = {};
    // Without this setting a reused enemy starts with whatever health its last life left it.
    if (resetHealthOnEnable) currentHealth = totalHealth;
}

void SkarnidHealth::CheckHealth(DamageType damageType, int damage) {
    if (despawnProcess.IsRunning()) return;
    currentHealth = currentHealth - damage;
    switch (damageType) {
        case DamageType::HeatVision: OnHeatDamage(); break;
        case DamageType::Punching:
        case DamageType::Environment:
        case DamageType::SpeedBoost: break;
        default: throw std::out_of_range("damageType");
    }
    if (!lowHealthEventFired && currentHealth < lowHealth) lowHealthEventFired = true;
    // Health is not clamped: 30 left and a hit of 40 gives -10, which counts as dead and is what
    // Health() then returns. The flag lets one life report only one kill.
    if (currentHealth <= 0 && !hasDied) {
        hasDied = true;
        OnDeath();
        if (KestamirGameManager* manager = gameManager.Get()) manager->SkarnidKilled(damageType);
        despawnProcess = StartRoutine(Despawn());
    }
}

void SkarnidHealth::OnHeatDamage() {
    if (SkarnidAudioController* sounds = audio.Get()) sounds->PlayAudioTakeDamage();
}

// Switched on at death and off again at despawn, so that the next life's death finds them off and
// can enable them anew. An effect that is not set is skipped.
void SkarnidHealth::SetEffects(bool on) {
    if (auto* effect = matSwapBody.Get()) effect->SetEnabled(on);
    if (auto* effect = dissolveBody.Get()) effect->SetEnabled(on);
    if (auto* effect = meshSwapGun.Get()) effect->SetEnabled(on);
    if (auto* effect = dissolveGun.Get()) effect->SetEnabled(on);
    if (auto* effect = matSwapWings.Get()) effect->SetEnabled(on);
    if (auto* effect = dissolveWings.Get()) effect->SetEnabled(on);
}

void SkarnidHealth::OnDeath() {
    if (Engine::Animator* anim = animator.Get()) anim->SetTrigger(DeathTrigger);
    SetEffects(true);
    if (SkarnidAudioController* sounds = audio.Get()) sounds->PlayAudioDeath();
    if (Engine::TrailRenderer* line = trail.Get()) line->SetEnabled(false);
}

void SkarnidHealth::OnDespawn() {
    SetEffects(false);
    if (SkarnidAudioController* sounds = audio.Get()) sounds->StopAudioHoverLoop();
}

// Does nothing when the object has no pool member or the member has no pool; the object then stays
// where it is.
void SkarnidHealth::ReturnToPool() {
    QuorvexVR::Application::Pools::PoolMember* member = poolMemberComponent.Get();
    if (QuorvexVR::Application::Pools::Pool* pool = member ? member->Pool() : nullptr) pool->DeSpawn(*member);
}

Engine::Routine SkarnidHealth::Despawn() {
    double remaining = despawnTime;
    while (remaining > 0.0) {
        // The wait counts the timeline's time, not the world's, so a timeline that stands still
        // holds the body in place.
        if (const Engine::Timeline* line = timelineComponent.Get()) remaining -= line->DeltaTime();
        co_await Engine::EndOfFrame{};
    }
    // Cleared before the object goes back, so that Dying() is already false and a next life's
    // OnActivate finds no old wait to stop.
    despawnProcess = {};
    OnDespawn();
    // Returning the object ends this routine once the step is over; the step itself runs on.
    ReturnToPool();
    if (KestamirGameManager* manager = gameManager.Get()) manager->SkarnidDespawned();
}

// An escape is no kill: hasDied stays as it was and no damage type is reported. The manager gets
// the total and the remaining health only when the enemy was escaping, but hears of the despawn
// either way.
void SkarnidHealth::ActivateEscape(bool wasEscaping) {
    ReturnToPool();
    if (wasEscaping)
        if (KestamirGameManager* manager = gameManager.Get()) manager->EscapedSkarnid(totalHealth, currentHealth);
    OnDespawn();
    if (KestamirGameManager* manager = gameManager.Get()) manager->SkarnidDespawned();
}

}  // namespace Kestamir
