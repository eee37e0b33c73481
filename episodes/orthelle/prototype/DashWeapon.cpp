/*
 * Gives a weapon its speed, its last touched enemy and the list handling for enemies it carries.
 * MeasureSpeed keeps vel and fvel current, and the pushes, the swing reactions and the dash
 * average are built on them. TakeEnemy fills the enemy handles that Carry, PushEnemy and
 * SwingDamage read, so it has to succeed before they are called. BeginDashRecord opens the
 * averaging of speed, MeasureSpeed adds the samples, and Release closes it and turns the average
 * into the throwing force.
 */
#include "episodes/orthelle/prototype/DashWeapon.h"

#include <cmath>

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/prototype/DashArc.h"
#include "episodes/orthelle/prototype/EnemyInitializer.h"
#include "episodes/orthelle/prototype/QXRespawn.h"
#include "episodes/orthelle/prototype/StepVelocity.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/ScoreManager.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/ControllerInputs/HapticA.h"
#include "framework/input/ControllerInputs/HapticB.h"
#include "framework/input/InputManager.h"

namespace Orthelle::Prototype {

// One NaN or infinite component rejects the whole vector, which keeps such a force from reaching
// the physics bodies.
bool DashWeapon::Finite(const Engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Engine::Event<>& DashWeapon::DashStartedEvent() const { return DashArc::DashStarted.In(GetWorld()); }
Engine::Event<>& DashWeapon::StraightDashEndedEvent() const { return DashArc::StraightDashEnded.In(GetWorld()); }
Engine::Event<>& DashWeapon::RespawningEvent() const { return QXRespawn::PlayerRespawning.In(GetWorld()); }

void DashWeapon::TakeReferences() {
    timeline.Reset(Common::TakeTimeline(*this, Common::MissingTimeline::Named));
    qxManagerRef.Reset(QX::QXManager::Instance());
    dashRef.Reset(DashArc::Instance());
    scoreManagerRef.Reset(QX::ScoreManager::Instance());
    // Starting from the current position keeps the first measured step from counting the distance
    // from the world origin as movement.
    lastPos = GetTransform().Position();
}

// A missing link anywhere between the manager and the input layer gives nullptr, so callers test
// the result before pulsing.
QuorvexVR::Application::Input::Providers::HapticInput* DashWeapon::Haptic(bool right) const {
    using namespace QuorvexVR::Application::Input;
    OrthelleManager* manager = GameManagerRef.Get();
    auto* application = manager ? manager->ApplicationManager() : nullptr;
    InputManager* input = application ? application->InputManager() : nullptr;
    if (!input) return nullptr;
    if (right) return input->GetInput<ControllerInputs::HapticA>();
    return input->GetInput<ControllerInputs::HapticB>();
}

void DashWeapon::MeasureSpeed() {
    const Engine::Timeline* clock = timeline.Get();
    const Engine::Vector3 position = GetTransform().Position();
    // A paused step measures nothing: the last speed stands and no sample joins the dash's average.
    if (!clock || !StepVelocity(position, lastPos, clock->FixedDeltaTime(), vel)) {
        // The position still moves on, so distance covered during an unmeasured step does not show
        // up as a burst of speed in the next one.
        lastPos = position;
        return;
    }
    lastPos = position;
    fvel = glm::length(vel);
    // Speeds of 4, 6 and 8 during a dash leave a sum of 18 and a count of 3, which Release
    // averages to 6.
    if (recordDashVelocity) {
        ++counter;
        sumVelocity += fvel;
    }
}

bool DashWeapon::TakeEnemy(Engine::Collider& col) {
    Engine::GameObject& other = col.GetGameObject();
    if (!other.CompareTag("Enemy")) return false;
    auto* init = other.GetComponentInParent<EnemyInitializer>(true);
    auto* move = other.GetComponentInParent<QX::EnemyMove>(true);
    auto* health = other.GetComponentInParent<QX::EnemyHealth>(true);
    // All three components must be found before a handle changes, so a failed call leaves the
    // previously touched enemy in place. Callers must therefore check the result.
    if (!init || !move || !health) return false;
    enemyInit.Reset(init);
    enemyMove.Reset(move);
    enemyHealth.Reset(health);
    // This is the object that holds the initializer, not the touched collider's, so parenting it
    // moves the whole enemy.
    enemy.Reset(&init->GetGameObject());
    return true;
}

bool DashWeapon::Dashing() const {
    const DashArc* dash = dashRef.Get();
    return dash && dash->IsDashing();
}

bool DashWeapon::GroundDashing() const {
    const DashArc* dash = dashRef.Get();
    return dash && dash->GroundDash();
}

// Carry does not look for duplicates itself. An enemy listed twice would be damaged and scored
// twice by Release, so this lookup has to come first.
bool DashWeapon::Carrying(const Carried& carried, const Engine::GameObject* candidate) const {
    for (const auto& t : carried)
        if (t.Get() == candidate) return true;
    return false;
}

void DashWeapon::Carry(Carried& carried, QuorvexVR::Application::Input::Providers::HapticInput* haptic) {
    Engine::GameObject* target = enemy.Get();
    QX::EnemyMove* move = enemyMove.Get();
    // Without a live target and its mover nothing is listed, parented or pulsed.
    if (!target || !move) return;
    carried.emplace_back(target);
    move->KnockOver();
    target->GetTransform().SetParent(&GetTransform());
    if (haptic) haptic->Pulse(0.1f, 1.0f);
}

void DashWeapon::PushEnemy(Engine::Collider& col, float scale) {
    // The push follows the weapon's own motion: a velocity of (3, 0, 4) with scale 2 gives (6, 0,
    // 8).
    const Engine::Vector3 force = vel * scale;
    EnemyInitializer* init = enemyInit.Get();
    if (!init || !Finite(force)) return;
    init->ApplyForce(col.GetGameObject().GetComponent<Engine::Rigidbody>(), force, ForceMode);
}

void DashWeapon::SwingDamage(Engine::Collider& col, DamageType dmgType, QuorvexVR::Application::Input::Providers::HapticInput* haptic,
                             float ragdollThreshold, bool sideKnockBack, const Engine::Transform* contactPoint) {
    if (haptic) haptic->Pulse(0.15f, 1.0f);
    QX::EnemyHealth* health = enemyHealth.Get();
    QX::EnemyMove* move = enemyMove.Get();
    // Damage comes before the choice of reaction, so Dying() below already takes this blow into
    // account.
    if (health) health->TakeDamage(damage, dmgType);
    Score(ScoreTypes::hit);
    const QX::QXManager* qx = qxManagerRef.Get();
    // With the new ragdolling off, a swing ends here with damage, score and pulse but no push or
    // knock back.
    if (!qx || !qx->UseNewRagdolling || !move) return;
    // A dying enemy is thrown at whatever speed it was hit; a surviving one is thrown only from
    // ragdollThreshold upwards and otherwise just knocked back.
    if (health && health->Dying()) {
        PushEnemy(col, 1.8f);
        move->KnockOver();
    } else if (fvel >= ragdollThreshold) {
        PushEnemy(col, 2.0f);
        move->KnockOver();
    } else if (!sideKnockBack) {
        move->KnockBack(AttackDirection::Center);
    } else {
        const Engine::Transform& body = move->GetTransform();
        Engine::Vector3 right = body.Right();
        Engine::Vector3 contact = (contactPoint ? contactPoint->Position() : GetTransform().Position()) - body.Position();
        // Height is dropped so only the horizontal side counts. With the enemy's right at (1, 0,
        // 0) and a contact offset of (0.3, 1.2, 0.1), the dot product is 0.3 and the direction is
        // Left, away from the struck side. Zero counts as Right.
        right.y = 0.0f;
        contact.y = 0.0f;
        move->KnockBack(Engine::Vector::Dot(right, contact) > 0.0f ? AttackDirection::Left : AttackDirection::Right);
    }
}

// Clears the previous dash's samples before recording starts, so the average covers one dash
// alone.
void DashWeapon::BeginDashRecord() {
    sumVelocity = 0.0f;
    avgVelocity = 0.0f;
    counter = 0;
    recordDashVelocity = true;
}

void DashWeapon::Score(ScoreTypes scoreType) {
    if (QX::ScoreManager* score = scoreManagerRef.Get()) score->updateScore(scoreType);
}

void DashWeapon::Release(Carried& carried, const Engine::Vector3& push, int dashDamage, DamageType dmgType,
                         ScoreTypes scoreType) {
    recordDashVelocity = false;
    // With no samples the average is zero: the enemies are still released, hurt and scored, but
    // the force is zero.
    avgVelocity = counter > 0 ? sumVelocity / static_cast<float>(counter) : 0.0f;
    const QX::QXManager* qx = qxManagerRef.Get();
    Engine::Transform* home = qx ? &qx->GetTransform() : nullptr;
    // An average of 6 and a push of (0, 0, 1) give a force of (0, 0, 4.2).
    const Engine::Vector3 force = push * (avgVelocity * 0.7f);
    // The loop walks a copy and the list is emptied first, so a change to the list during the
    // calls below cannot upset the iteration.
    const Carried released = carried;
    carried.clear();
    for (const auto& handle : released) {
        Engine::GameObject* target = handle.Get();
        // An enemy may have gone while it was carried; its empty handle is skipped without score.
        if (!target) continue;
        target->GetTransform().SetParent(home);
        Engine::GameObject& object = *target;
        if (auto* move = object.GetComponent<QX::EnemyMove>()) move->KnockOver();
        if (auto* init = object.GetComponent<EnemyInitializer>(); init && Finite(force)) init->DashForce(force, ForceMode);
        if (auto* health = object.GetComponent<QX::EnemyHealth>()) health->TakeDamage(dashDamage, dmgType);
        Score(scoreType);
    }
}

// Shares Release's copy-then-clear order and reparenting, but applies no force and deals the fixed
// RespawnKillDamage.
void DashWeapon::KillCarried(Carried& carried, DamageType dmgType, ScoreTypes scoreType) {
    const QX::QXManager* qx = qxManagerRef.Get();
    Engine::Transform* home = qx ? &qx->GetTransform() : nullptr;
    const Carried killed = carried;
    carried.clear();
    for (const auto& handle : killed) {
        Engine::GameObject* target = handle.Get();
        if (!target) continue;
        target->GetTransform().SetParent(home);
        if (auto* health = target->GetComponent<QX::EnemyHealth>()) health->TakeDamage(RespawnKillDamage, dmgType);
        Score(scoreType);
    }
}

}  // namespace Orthelle::Prototype
