/*
 * Each physics step measures the shield's speed, and each enemy contact is then judged either as a
 * dash bash or as a swing. Bashed enemies collect in BashedEnemies until DashEnded releases them
 * or Reset kills them. The isShieldDashing flag links these steps: the first bash sets it, and
 * without it both endings do nothing.
 */
#include "episodes/orthelle/prototype/ShieldRagdoll.h"

#include "engine/core/Camera.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/prototype/SwordRagdoll.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/QXManager.h"

namespace Orthelle::Prototype {

void ShieldRagdoll::OnActivate() { SubscribeDashOf(this); }
void ShieldRagdoll::OnDeactivate() { UnsubscribeDash(); }

void ShieldRagdoll::OnBegin() {
    TakeReferences();
    hapticB = Haptic(false);
    if (const QX::QXManager* qx = qxManagerRef.Get()) {
        damage = qx->swordDamage;
        shieldDashDamage = qx->shieldDashDamage;
    }
}

void ShieldRagdoll::PhysicsTick() { MeasureSpeed(); }

// For unit vectors this is the cosine of the angle between view and shield: 1 when aligned, 0 at a
// right angle. A shield turned 60 degrees away gives 0.5 and fails a threshold of 0.7. Without a
// camera the result is 0, which fails any positive threshold.
float ShieldRagdoll::CheckShieldDot() const {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return 0.0f;
    return Engine::Vector::Dot(camera->GetTransform().Forward(), GetTransform().Forward());
}

void ShieldRagdoll::OnVolumeEnter(Engine::Collider& col) {
    if (!TakeEnemy(col)) return;
    QX::EnemyMove* move = enemyMove.Get();
    const QX::QXManager* qx = qxManagerRef.Get();
    if (Dashing()) {
        const SwordRagdoll* sword = SwordScript.Get();
        const float threshold = qx ? qx->ShieldDashDotThreshold : 0.7f;
        // An enemy already held by the sword or the shield is refused, so it is never carried
        // twice. Every dash contact returns within this block and cannot also count as a swing.
        if (move->KnockedOver() || !GroundDashing() || CheckShieldDot() < threshold ||
            (sword && Carrying(sword->ImpaledEnemies, enemy.Get())) || Carrying(BashedEnemies, enemy.Get()))
            return;
        isShieldDashing = true;
        Carry(BashedEnemies, hapticB);
        ShieldEnemyHit.In(GetWorld()).Raise();
        if (OrthelleManager* manager = GameManagerRef.Get()) manager->HooksDashAttack(&GetGameObject());
        return;
    }
    if (!qx || !move->CanBeHit() || fvel < qx->shieldSpeedThreshold) return;
    if (!qx->UseNewRagdolling) {
        PushEnemy(col, 1.8f);
        move->KnockOver();
    }
    doDamage(col);
}

void ShieldRagdoll::doDamage(Engine::Collider& col) {
    const QX::QXManager* qx = qxManagerRef.Get();
    SwingDamage(col, DamageType::shield, hapticB, qx ? qx->shieldSpeedRagdollThreshold : 4.0f, false, nullptr);
    if (OrthelleManager* manager = GameManagerRef.Get()) manager->HooksShieldAttack(&GetGameObject());
}

void ShieldRagdoll::DashStarted() { BeginDashRecord(); }

void ShieldRagdoll::DashEnded() {
    // The dash must still report itself as a ground dash when this runs, or the carried enemies
    // are not released here.
    if (!GroundDashing() || !isShieldDashing) return;
    // Scaling y by 1.5 steepens the direction: a forward of (0, 0.2, 0.98) becomes (0, 0.3, 0.98).
    Release(BashedEnemies, Engine::Vector::Scale(GetTransform().Forward(), {1.0f, 1.5f, 1.0f}), shieldDashDamage,
            DamageType::shieldDash, ScoreTypes::shieldDash);
    isShieldDashing = false;
}

void ShieldRagdoll::Reset() {
    if (!GroundDashing() || !isShieldDashing) return;
    KillCarried(BashedEnemies, DamageType::shieldDash, ScoreTypes::shieldDash);
    isShieldDashing = false;
}

}  // namespace Orthelle::Prototype
