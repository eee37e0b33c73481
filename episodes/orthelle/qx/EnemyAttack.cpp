/*
 * Runs the enemy's melee and shooting loops as chains of short routines. A step waits on the
 * enemy's own timeline, gives up if `attackCancelled` was set meanwhile, acts, and then starts the
 * next step in a routine slot. Entering the current target's volume starts the melee chain through
 * Attack and DoAttack, and leaving it cancels the chain; the shooting chain starts through
 * BeginShooting. A cancel leaves `attackCancelled` set, so the methods that start a loop clear it
 * first. OnBegin must have resolved the component references, since a volume entry without an
 * EnemyMove is ignored.
 */
#include "episodes/orthelle/qx/EnemyAttack.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "episodes/orthelle/EnemyAudioControl.h"
#include "episodes/orthelle/EnemyType.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/PlayerEnemyColliderControl.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/QXEnemyManager.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/TowerHealth.h"
#include "framework/blocks/Pool.h"

namespace Orthelle::QX {

void EnemyAttack::OnActivate() {
    // The player's death, the tower's death and the game's ending share one handler, so whichever
    // comes first stops the enemy in the same way.
    playerDiedSubscription = PlayerHealth::PlayerDied.In(GetWorld()).Subscribe(Engine::Delegate<>::Bind<&EnemyAttack::PlayerDied>(this));
    towerDiedSubscription = TowerHealth::TowerDied.In(GetWorld()).Subscribe(Engine::Delegate<>::Bind<&EnemyAttack::PlayerDied>(this));
    gameEndingSubscription = QXManager::GameEnding.In(GetWorld()).Subscribe(Engine::Delegate<>::Bind<&EnemyAttack::PlayerDied>(this));
}

void EnemyAttack::OnDeactivate() {
    playerDiedSubscription.Reset();
    towerDiedSubscription.Reset();
    gameEndingSubscription.Reset();
    // Both cancels stop all routines, but they clear different flags: the first the melee ones,
    // the second `isShooting` and `tryingToShoot`.
    CancelAttack();
    CancelShooting();
    StopHover();
    PlayIdle(false);
}

void EnemyAttack::OnBegin() {
    timeline.Reset(GetComponentInParent<Engine::Timeline>(true));
    soundCueEvent.Reset(GetComponent<Common::Scripts::Audio::SoundCueEvent>());
    enemyAudioControl.Reset(GetComponent<EnemyAudioControl>());
    enemyMove.Reset(GetComponent<EnemyMove>());
    enemyHealth.Reset(GetComponent<EnemyHealth>());
    anim.Reset(GetComponentInChildren<Engine::Animator>(true));
    playerHealth.Reset(PlayerHealth::Instance());
    playerEnemyAttackCollider.Reset(GetWorld().FindWithTag("PlayerEnemyAttackCollider"));
    qxEnemyManagerRef.Reset(QXEnemyManager::Instance());
    // Speed and damage are copied once here, so later changes in the manager don't reach this
    // enemy through these fields. Without a manager the defaults of 1.0 and 10 stay.
    if (const QXEnemyManager* manager = qxEnemyManagerRef.Get()) {
        tower = manager->Tower;
        currAttackSpeed = manager->CurrAttackSpeed();
        currDamage = manager->CurrDamage();
    }
    towerHealth.Reset(TowerHealth::Instance());
    meleeIndex = Engine::Random::Range(0, 4);
}

Engine::WaitForSeconds EnemyAttack::Wait(double seconds) const { return Engine::WaitForSeconds{seconds, timeline.Get()}; }

// The loop steps call this as their last statement, because the slot being replaced may hold the
// very step that is running.
void EnemyAttack::SetAttackRoutine(Engine::Routine routine) {
    Engine::RoutineHandle started = StartRoutine(std::move(routine));
    attackRoutine.Set(std::move(started));
}

void EnemyAttack::SetShootRoutine(Engine::Routine routine) {
    Engine::RoutineHandle started = StartRoutine(std::move(routine));
    shootRoutine.Set(std::move(started));
}

void EnemyAttack::Sound(const char* eventName) {
    if (auto* cue = soundCueEvent.Get()) cue->Play(eventName);
}

void EnemyAttack::StopHover() {
    if (EnemyAudioControl* audio = enemyAudioControl.Get()) audio->StopAudioHoverLoop();
}

bool EnemyAttack::IsMelee() const {
    const EnemyMove* move = enemyMove.Get();
    // An enemy without an EnemyMove counts as melee.
    return !move || move->EnemyType != Orthelle::EnemyType::Shooter;
}

bool EnemyAttack::PlayerIsDead() const {
    const PlayerHealth* player = playerHealth.Get();
    return player && player->Dead;
}

void EnemyAttack::PlayIdle(bool crossFade) {
    Engine::Animator* animator = anim.Get();
    if (!animator) return;
    const char* idle = IsMelee() ? "Idle" : "IdleShooter";
    if (crossFade) animator->CrossFade(idle, 0.5f);
    else animator->Play(idle);
}

void EnemyAttack::OnVolumeEnter(Engine::Collider& col) {
    if (PlayerIsDead()) return;
    const EnemyMove* move = enemyMove.Get();
    if (!move) return;
    const Engine::GameObject* other = &col.GetGameObject();
    // Only the object the enemy is currently after counts: the tower itself, or the player's
    // tagged attack collider. Other colliders passing through the volume change nothing.
    if (move->CurrentTarget() == EnemyTarget::Tower) {
        if (other != tower.Get()) return;
    } else {
        if (other != playerEnemyAttackCollider.Get()) return;
        if (const EnemyHealth* health = enemyHealth.Get(); health && health->Dying()) return;
    }
    // Attack refuses to start without this flag, which an earlier blow or cancel may have left
    // false.
    canAttack = true;
    inRange = true;
    Attack();
}

void EnemyAttack::Attack() {
    const EnemyMove* move = enemyMove.Get();
    // Health stays 0 when the target's health component is missing, so no attack starts against a
    // target that can't be hurt.
    int health = 0;
    if (move && move->CurrentTarget() == EnemyTarget::Tower) {
        if (const TowerHealth* t = towerHealth.Get()) health = t->CurrentHealth();
    } else if (const PlayerHealth* p = playerHealth.Get()) {
        health = p->CurrentHealth;
    }
    if (health > 0 && canAttack) DoAttack();
}

void EnemyAttack::DoAttack() {
    if (Engine::Animator* animator = anim.Get()) animator->Play("Landing");
    StopHover();
    attackCancelled = false;
    SetAttackRoutine(LoopAttack(LandingWait));
}

// Strikes after `waitTime`: 1.5 seconds after a landing, 0 for a repeated blow or after a
// knock-back. With `meleeIndex` 1 the enemy plays "MeleeB" at about 1.5 seconds and again about
// 2.8 seconds later, at 4.3. `currAttackSpeed` speeds up the animation only; the delays don't
// scale with it.
Engine::Routine EnemyAttack::LoopAttack(float waitTime) {
    co_await Wait(waitTime);
    if (attackCancelled) co_return;
    // The clamp keeps the index inside the four-entry tables whatever value the public field
    // holds.
    const std::size_t index = static_cast<std::size_t>(std::clamp(meleeIndex, 0, 3));
    if (Engine::Animator* animator = anim.Get()) {
        animator->speed = currAttackSpeed;
        animator->Play(meleeAnims[index]);
    }
    isAttacking = true;
    canAttack = false;
    // Opens the damage window, which AttackCooldown closes when the blow's delay is over; a cancel
    // closes it early.
    canDamage = true;
    SetAttackRoutine(AttackCooldown());
}

Engine::Routine EnemyAttack::AttackCooldown() {
    co_await Wait(meleeDelays[static_cast<std::size_t>(std::clamp(meleeIndex, 0, 3))]);
    if (attackCancelled) co_return;
    canDamage = false;
    canAttack = true;
    // Range is tested only once the cool-down is over, so a target that left in the meantime ends
    // the loop here. `isAttacking` stays true from blow to blow until a cancel or the end of the
    // game.
    if (inRange) SetAttackRoutine(LoopAttack(0.0f));
}

void EnemyAttack::OnVolumeExit(Engine::Collider& col) {
    if (!IsMelee() || PlayerIsDead()) return;
    EnemyMove* move = enemyMove.Get();
    if (!move) return;
    const Engine::GameObject* other = &col.GetGameObject();
    const bool towardPlayer = move->CurrentTarget() == EnemyTarget::Player;
    if (towardPlayer ? other != playerEnemyAttackCollider.Get() : other != tower.Get()) return;
    // Cleared before the early return below, so that a loop still running for a knocked-over or
    // dying enemy finds no target in range and doesn't strike again.
    inRange = false;
    if (Engine::Animator* animator = anim.Get()) animator->speed = 1.0f;
    const EnemyHealth* health = enemyHealth.Get();
    if (move->KnockedOver() || (health && health->Dying())) return;
    if (towardPlayer)
        if (PlayerEnemyColliderControl* crowd = PlayerEnemyColliderControl::Instance()) crowd->RemoveEnemy(GetGameObject());
    CancelAttack();
    // An enemy getting up keeps its current animation; only one already on its feet takes off
    // again with the hover animation and sounds.
    if (move->IsStandingUp()) return;
    if (Engine::Animator* animator = anim.Get()) animator->Play("JumpHover");
    if (EnemyAudioControl* audio = enemyAudioControl.Get()) {
        audio->PlayAudioTakeFlight();
        audio->PlayAudioHoverLoop();
    }
}

void EnemyAttack::CancelAttack() {
    // This stops the shooting routines too, since it covers the whole component, not just the
    // attack slot.
    StopAllRoutines();
    attackCancelled = true;
    if (Engine::Animator* animator = anim.Get()) animator->speed = 1.0f;
    isAttacking = false;
    canAttack = false;
    canDamage = false;
}

void EnemyAttack::CancelShooting() {
    StopAllRoutines();
    attackCancelled = true;
    isShooting = false;
    tryingToShoot = false;
}

// Resumes striking without the landing animation or its wait, and without the health and
// `canAttack` checks that Attack makes.
void EnemyAttack::KnockBackToAttack() {
    StopHover();
    attackCancelled = false;
    SetAttackRoutine(LoopAttack(0.0f));
}

void EnemyAttack::BeginShooting(float waitToShootTime) {
    // Repeated calls during the initial wait are ignored, so they can't restart it and put off the
    // first shot. LoopShoot lifts this guard when that shot begins.
    if (tryingToShoot) return;
    tryingToShoot = true;
    StopHover();
    attackCancelled = false;
    SetShootRoutine(LoopShoot(waitToShootTime));
}

Engine::Routine EnemyAttack::LoopShoot(float waitTime) {
    co_await Wait(waitTime);
    if (attackCancelled) co_return;
    isShooting = true;
    tryingToShoot = false;
    if (Engine::Animator* animator = anim.Get()) animator->Play("ShootA");
    Sound("QX_SkarnidShoot");
    // The projectile leaves 0.15 seconds after the shooting animation and sound start.
    co_await Wait(0.15);
    const EnemyMove* move = enemyMove.Get();
    const Engine::GameObject* point = move ? move->ShootProjectilePoint.Get() : nullptr;
    // Without a shoot point the projectile starts at the enemy's own position; without a pool
    // nothing is spawned, but the loop goes on.
    if (QuorvexVR::Application::Pools::Pool* pool = ProjectilePool.Get())
        pool->Spawn(point ? point->GetTransform().Position() : GetTransform().Position(), Engine::Quat::Identity());
    SetShootRoutine(ShootCooldown());
}

Engine::Routine EnemyAttack::ShootCooldown() {
    const QXEnemyManager* manager = qxEnemyManagerRef.Get();
    const float rate = manager ? manager->CurrProjectileFireRate() : 3.0f;
    // The rate is used as a number of seconds, so a larger value means slower fire. A rate of 0.5
    // is raised to 1.25; the fallback of 3.0 gives a shot about every 3.15 seconds, including the
    // 0.15 before the projectile.
    co_await Wait(std::clamp(rate, MinimumFireRate, MaximumFireRate));
    if (attackCancelled) co_return;
    SetShootRoutine(LoopShoot(0.0f));
}

void EnemyAttack::KnockBackToShooting() {
    attackCancelled = false;
    SetAttackRoutine(LoopShoot(0.0f));
}

void EnemyAttack::PlayerDied() {
    StopAllRoutines();
    attackCancelled = true;
    // The speed goes back to normal before the idle animation, which would otherwise play at the
    // attack's speed.
    if (Engine::Animator* animator = anim.Get()) animator->speed = 1.0f;
    PlayIdle(true);
    isAttacking = false;
    isShooting = false;
    canAttack = false;
    canDamage = false;
}

}  // namespace Orthelle::QX
