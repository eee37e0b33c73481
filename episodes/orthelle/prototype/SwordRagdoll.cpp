/*
 * PhysicsTick keeps the speed current and OnVolumeEnter uses it to decide whether a contact counts
 * as a hit. During a dash the speed is ignored: enemies are impaled and held in ImpaledEnemies
 * until DashEnded releases them or Reset kills them. Both endings act only while the dash still
 * reports itself as a ground dash.
 */
#include "episodes/orthelle/prototype/SwordRagdoll.h"

#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/prototype/ShieldRagdoll.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/QXManager.h"

namespace Orthelle::Prototype {

void SwordRagdoll::OnActivate() { SubscribeDashOf(this); }
void SwordRagdoll::OnDeactivate() { UnsubscribeDash(); }

void SwordRagdoll::OnBegin() {
    TakeReferences();
    hapticA = Haptic(true);
    if (const QX::QXManager* qx = qxManagerRef.Get()) {
        damage = qx->swordDamage;
        swordDashDamage = qx->swordDashDamage;
    }
}

void SwordRagdoll::PhysicsTick() {
    MeasureSpeed();
    const QX::QXManager* qx = qxManagerRef.Get();
    const bool swinging = qx && fvel >= qx->meleeSpeedThreshold;
    // The hook fires only on the step where the speed first reaches the threshold. With a
    // threshold of 5, speeds of 3, 6, 7, 2, 6 report two swings, not three.
    if (swinging && !isSwingingSword)
        if (OrthelleManager* manager = GameManagerRef.Get()) manager->HooksSwordSwing(&GetGameObject(), fvel);
    isSwingingSword = swinging;
}

void SwordRagdoll::OnVolumeEnter(Engine::Collider& col) {
    if (!TakeEnemy(col)) return;
    QX::EnemyMove* move = enemyMove.Get();
    const QX::QXManager* qx = qxManagerRef.Get();
    if (Dashing()) {
        const ShieldRagdoll* shield = ShieldScript.Get();
        // Enemies already down, or held by either weapon, are passed over, so each carried enemy
        // belongs to one list.
        if (move->KnockedOver() || !GroundDashing() || (shield && Carrying(shield->BashedEnemies, enemy.Get())) ||
            Carrying(ImpaledEnemies, enemy.Get()))
            return;
        Carry(ImpaledEnemies, hapticA);
        SwordEnemyHit.In(GetWorld()).Raise();
        if (OrthelleManager* manager = GameManagerRef.Get()) manager->HooksDashAttack(&GetGameObject());
        return;
    }
    if (!qx || !move->CanBeHit() || fvel < qx->meleeSpeedThreshold) return;
    // With the older ragdolling the push and the knock-over come before the damage; with the new
    // one DoDamage alone handles the hit.
    if (!qx->UseNewRagdolling) {
        PushEnemy(col, 1.8f);
        move->KnockOver();
    }
    DoDamage(col);
}

void SwordRagdoll::DoDamage(Engine::Collider& col) {
    const QX::QXManager* qx = qxManagerRef.Get();
    const Engine::GameObject* contact = ContactPoint.Get();
    SwingDamage(col, DamageType::sword, hapticA, qx ? qx->meleeSpeedRagdollThreshold : 5.0f, true,
                contact ? &contact->GetTransform() : nullptr);
    if (OrthelleManager* manager = GameManagerRef.Get()) manager->HooksSwordAttack(&GetGameObject(), fvel);
}

void SwordRagdoll::DashStarted() { BeginDashRecord(); }

void SwordRagdoll::DashEnded() {
    if (!GroundDashing()) return;
    // Scaling y by 0.6 flattens the direction taken from the blade's up axis: (0, 0.5, 0.87)
    // becomes (0, 0.3, 0.87).
    Release(ImpaledEnemies, Engine::Vector::Scale(GetTransform().Up(), {1.0f, 0.6f, 1.0f}), swordDashDamage, DamageType::swordDash,
            ScoreTypes::swordDash);
}

void SwordRagdoll::Reset() {
    // Unlike DashEnded, this passes on neither a direction nor the dash damage.
    if (!GroundDashing()) return;
    KillCarried(ImpaledEnemies, DamageType::swordDash, ScoreTypes::swordDash);
}

}  // namespace Orthelle::Prototype
