/*
 * Turns a fast fist contact into a knock over, a push, damage and score. The transformation event
 * unlocks punching, the physics tick keeps the speed current, and each volume entry is checked
 * against both before the blow lands. The force is applied first, then DoDamage settles the rest
 * through the health handle stored just before it.
 */
#include "episodes/orthelle/prototype/FistsRagdoll.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/prototype/EnemyInitializer.h"
#include "episodes/orthelle/qx/DemiGoddess.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/ScoreManager.h"

namespace Orthelle::Prototype {

void FistsRagdoll::OnActivate() {
    transformComplete = QX::DemiGoddess::TransformComplete.In(GetWorld()).Subscribe(Engine::Delegate<>::Bind<&FistsRagdoll::SetPunchState>(this));
}

void FistsRagdoll::OnDeactivate() { transformComplete.Reset(); }

void FistsRagdoll::OnBegin() {
    TakeReferences();
    // Replaces the weapon default with the match's punch damage; without a manager the default
    // stands.
    if (const QX::QXManager* qx = qxManagerRef.Get()) damage = qx->punchDamage;
    hapticA = Haptic(true);
    hapticB = Haptic(false);
}

void FistsRagdoll::SetPunchState() { canPunch = true; }

void FistsRagdoll::PhysicsTick() { MeasureSpeed(); }

void FistsRagdoll::OnVolumeEnter(Engine::Collider& col) {
    Engine::GameObject& other = col.GetGameObject();
    if (!canPunch || Dashing() || !other.CompareTag("Enemy")) return;
    QX::EnemyMove* move = other.GetComponentInParent<QX::EnemyMove>(true);
    const QX::QXManager* qx = qxManagerRef.Get();
    // Ignoring an enemy already knocked over keeps its other limbs from counting as further
    // punches while it is down.
    if (!move || !qx || move->KnockedOver() || fvel < qx->meleeSpeedThreshold) return;
    enemyMove.Reset(move);
    move->KnockOver();
    const Engine::Camera* camera = Engine::Camera::Main();
    const Engine::Vector3 f = camera ? camera->GetTransform().Forward() : Engine::Vector::Forward();
    // Looking down never pushes the enemy into the floor: a gaze of (0.6, -0.8, 0) becomes (0.6,
    // 1, 0), and a fist speed of 3 makes the force (3.6, 6, 0).
    punchDirection = Engine::Vector3(f.x, Engine::Mathf::Clamp01(f.y), f.z) + Engine::Vector::Up();
    const Engine::Vector3 force = punchDirection * (fvel * 2.0f);
    if (auto* init = other.GetComponentInParent<EnemyInitializer>(true); init && Finite(force))
        init->ApplyForce(other.GetComponent<Engine::Rigidbody>(), force, ForceMode);
    // DoDamage reads this handle, so it must be set first. If no health is found, the punch still
    // scores and pulses.
    enemyHealth.Reset(other.GetComponentInParent<QX::EnemyHealth>(true));
    DoDamage();
}

void FistsRagdoll::DoDamage() {
    if (QX::EnemyHealth* health = enemyHealth.Get()) health->TakeDamage(damage, DamageType::punch);
    Score(ScoreTypes::punch);
    if (auto* haptic = Hand == Hands::Left ? hapticB : hapticA) haptic->Pulse(0.125f, 1.0f);
    if (OrthelleManager* manager = GameManagerRef.Get()) manager->HooksBareFistedPunchAttack(&GetGameObject(), fvel);
}

}  // namespace Orthelle::Prototype
