/*
 * Carries an enemy through one life and prepares it for the next. TakeDamage lowers the health
 * and, on the blow that empties it, stops the attacks, scores the kill and starts BeginDeath,
 * which shows the effects and then waits for Die to remove the enemy. Deactivation reports the
 * manner of death to QXManager and restores health, flags and effects, so a reused enemy starts
 * fresh. The waits run on the enemy's timeline.
 */
#include "episodes/orthelle/qx/EnemyHealth.h"

#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "episodes/orthelle/EnemyAudioControl.h"
#include "episodes/orthelle/ScoreTypes.h"
#include "episodes/orthelle/prototype/EnemyInitializer.h"
#include "episodes/orthelle/qx/EnemyAttack.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/EnemyProjectile.h"
#include "episodes/orthelle/qx/PlayerEnemyColliderControl.h"
#include "episodes/orthelle/qx/QXEnemyManager.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/ScoreManager.h"
#include "episodes/orthelle/qx/SpawnManager.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Orthelle::QX {

namespace Pools = QuorvexVR::Application::Pools;

void EnemyHealth::OnActivate() {
    // The manager is looked up here and not in OnBegin because the enemy registers itself on each
    // activation.
    qxManagerRef.Reset(QXManager::Instance());
    if (QXManager* state = qxManagerRef.Get()) state->addEnemy(GetGameObject());
    dying = false;
    dyingFromBoosh = false;
    dyingFromPunch = false;
    EffectsOff();
}

void EnemyHealth::OnDeactivate() {
    // The manager receives the boosh and punch flags, so this call must come before they are
    // cleared below.
    if (QXManager* state = qxManagerRef.Get()) state->removeEnemy(GetGameObject(), dyingFromBoosh, dyingFromPunch);
    // OnBegin fills the health only at the first start; a later life relies on this refill.
    CurrentHealth = maxHealth;
    ShowHealth();
    EffectsOff();
    dying = false;
    dyingFromBoosh = false;
    dyingFromPunch = false;
    StopAllRoutines();
}

void EnemyHealth::OnBegin() {
    timeline.Reset(GetComponentInParent<Engine::Timeline>(true));
    soundCueEvent.Reset(GetComponent<Common::Scripts::Audio::SoundCueEvent>());
    enemyAudioControl.Reset(GetComponent<EnemyAudioControl>());
    enemyMove.Reset(GetComponent<EnemyMove>());
    enemyAttack.Reset(GetComponent<EnemyAttack>());
    enemyInit.Reset(GetComponent<Prototype::EnemyInitializer>());
    healthDisplay.Reset(GetComponentInChildren<Engine::TextMesh>(true));
    scoreManagerRef.Reset(ScoreManager::Instance());
    qxEnemyManagerRef.Reset(QXEnemyManager::Instance());
    spawnManagerRef.Reset(SpawnManager::Instance());
    // The maximum must be set before the current health is copied from it. Without a manager it
    // keeps its default of 50.
    if (const QXEnemyManager* manager = qxEnemyManagerRef.Get()) maxHealth = manager->CurrMaxHealth();
    CurrentHealth = maxHealth;
    ShowHealth();
    if (const SpawnManager* spawns = spawnManagerRef.Get()) orthellePunchFXPool.Reset(spawns->OrthellePunchFXPool());
}

Engine::WaitForSeconds EnemyHealth::Wait(double seconds) const { return Engine::WaitForSeconds{seconds, timeline.Get()}; }

void EnemyHealth::ShowHealth() {
    if (Engine::TextMesh* text = healthDisplay.Get()) text->text = std::to_string(CurrentHealth);
}

void EnemyHealth::Sound(const char* eventName) {
    if (auto* cue = soundCueEvent.Get()) cue->Play(eventName);
}

void EnemyHealth::EffectsOff() {
    if (Common::DissolveEnemy* dissolve = DeathFXScript.Get()) dissolve->SetEnabled(false);
    if (Engine::GameObject* mesh = DeathFXMesh.Get()) mesh->SetActive(false);
    if (Engine::GameObject* particles = DeathFXParticles.Get()) particles->SetActive(false);
}

void EnemyHealth::HitEffect() {
    Pools::Pool* pool = orthellePunchFXPool.Get();
    const Engine::GameObject* at = HitFxPos.Get();
    if (pool && at) pool->Spawn(at->GetTransform().Position(), at->GetTransform().Rotation());
}

void EnemyHealth::TakeDamage(int amount, DamageType dmgType) {
    // An enemy at zero health ignores further blows, so it can't die or score twice while its
    // death plays out.
    if (CurrentHealth <= 0) return;
    // With 50 health, a blow of 20 leaves 30 and one of 10000 gives -9950, which is clamped to 0,
    // so the display never shows a negative number.
    CurrentHealth = std::clamp(CurrentHealth - amount, 0, maxHealth);
    ShowHealth();
    Sound("Skarnid_Take_Damage");
    // Local to this call, so only the blow that empties the health adds to a weapon's kill tally
    // below.
    bool killed = false;
    if (CurrentHealth == 0 && !dying) {
        killed = true;
        // Set before the attacks are cancelled and the routine starts, because other components
        // ask Dying() to leave this enemy alone, such as EnemyAttack when a volume is entered or
        // left.
        dying = true;
        if (PlayerEnemyColliderControl* crowd = PlayerEnemyColliderControl::Instance()) crowd->RemoveEnemy(GetGameObject());
        if (EnemyAttack* attack = enemyAttack.Get()) {
            // These stop the routines of EnemyAttack only; the death routine started below belongs
            // to this component and runs on.
            attack->CancelAttack();
            attack->CancelShooting();
        }
        if (Prototype::EnemyInitializer* init = enemyInit.Get()) init->RBDSleepReset();
        Sound("QX_Skarnid_Death");
        if (EnemyAudioControl* audio = enemyAudioControl.Get()) audio->StopAudioHoverLoop();
        if (ScoreManager* score = scoreManagerRef.Get()) score->updateScore(ScoreTypes::kill);
        healthRoutine = StartRoutine(BeginDeath(1.0f));
    }
    ScoreManager* score = scoreManagerRef.Get();
    // Runs for each blow that lands, fatal or not, so effects and sounds also answer blows the
    // enemy survives. The two dash types play the weapon's sound without the hit effect.
    switch (dmgType) {
        case DamageType::sword:
            HitEffect();
            Sound("QX_Sword_Hit");
            if (killed && score) score->UpdateEnemiesKilledBySword();
            break;
        case DamageType::shield:
            HitEffect();
            Sound("QX_Shield_Hit");
            if (killed && score) score->UpdateEnemiesKilledByShield();
            break;
        case DamageType::boosh: dyingFromBoosh = true; break;
        case DamageType::punch:
            dyingFromPunch = true;
            HitEffect();
            break;
        case DamageType::swordDash:
            Sound("QX_Sword_Hit");
            if (killed && score) score->UpdateEnemiesKilledBySwordDash();
            break;
        case DamageType::shieldDash:
            Sound("QX_Shield_Hit");
            if (killed && score) score->UpdateEnemiesKilledByShieldDash();
            break;
        case DamageType::none: break;
    }
}

// The whole death takes about 2.5 seconds from the fatal blow: 1.0 here before the dissolve, then
// 0.5 and 1.0 in Die.
Engine::Routine EnemyHealth::BeginDeath(float waitTime) {
    co_await Wait(waitTime);
    Sound("QX_Skarnid_Derez");
    if (Common::DissolveEnemy* dissolve = DeathFXScript.Get()) dissolve->SetEnabled(true);
    const Engine::GameObject* root = RootBone.Get();
    // The effects appear at the root bone, or at the object's own position when none is set. They
    // are moved before being switched on, so they don't show at an old place first.
    const Engine::Vector3 at = root ? root->GetTransform().Position() : GetTransform().Position();
    for (Engine::GameObject* effect : {DeathFXMesh.Get(), DeathFXParticles.Get()})
        if (effect) {
            effect->GetTransform().SetPosition(at);
            effect->SetActive(true);
        }
    co_await Die();
}

Engine::Routine EnemyHealth::Die() {
    co_await Wait(0.5);
    const EnemyMove* move = enemyMove.Get();
    // Only a shooter takes back its projectiles; empty handles and objects without an
    // EnemyProjectile are skipped.
    if (move && move->EnemyType == Orthelle::EnemyType::Shooter)
        for (const auto& handle : childProjectiles)
            if (Engine::GameObject* shot = handle.Get())
                if (EnemyProjectile* projectile = shot->GetComponent<EnemyProjectile>()) projectile->DespawnProjectile();
    co_await Wait(1.0);
    const QXManager* state = qxManagerRef.Get();
    Pools::PoolMember* member = PoolMember.Get();
    Pools::Pool* pool = member ? member->Pool() : nullptr;
    // An enemy that dies during the intro, or one with no pool to return to, is destroyed. The
    // `co_return` is needed because `pool` may be null here; past it, a valid pool also means that
    // `member` is valid.
    if ((state && state->IntroActive()) || !pool) {
        GetWorld().Destroy(GetGameObject());
        co_return;
    }
    pool->DeSpawn(*member);
}

}  // namespace Orthelle::QX
