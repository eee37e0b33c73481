/*
 * Turns the contacts of a melee enemy's weapon into blocks or blows. OnBegin gathers the
 * references and the damage that OnVolumeEnter relies on; the latter then checks the tag of what
 * was touched. Blocks go to the score, the haptics and, for the shield, the match manager, while
 * blows go to the health of the player or the tower. A blow counts only against the target that
 * the enemy's EnemyMove currently names.
 */
#include "episodes/orthelle/qx/EnemyWeapon.h"

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/prototype/QXMobileHandsController.h"
#include "episodes/orthelle/qx/BracerBooshWatcher.h"
#include "episodes/orthelle/qx/EnemyAttack.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/QXEnemyManager.h"
#include "episodes/orthelle/qx/ScoreManager.h"
#include "episodes/orthelle/qx/TowerHealth.h"

namespace Orthelle::QX {

void EnemyWeapon::OnBegin() {
    Engine::World& world = GetWorld();
    player.Reset(world.FindWithTag("Player"));
    headset.Reset(world.FindWithTag("MainCamera"));
    if (Engine::GameObject* rig = player.Get()) playerHealth.Reset(rig->GetComponentInChildren<PlayerHealth>(true));
    towerHealth.Reset(TowerHealth::Instance());
    qxEnemyManagerRef.Reset(QXEnemyManager::Instance());
    scoreManager.Reset(ScoreManager::Instance());
    if (const QXEnemyManager* manager = qxEnemyManagerRef.Get()) {
        // Taken once at the start; the blows below use this stored value and don't ask the manager
        // again.
        damage = manager->CurrDamage();
        gameManagerRef = manager->OrthelleManagerRef;
    }
    haptics = EnemyHaptics::Find();
    // Keeps the weapon's box from reacting to the sphere collider under the headset; it needs both
    // colliders to be present.
    Engine::BoxCollider* box = GetComponent<Engine::BoxCollider>();
    Engine::SphereCollider* head = headset ? headset->GetComponentInChildren<Engine::SphereCollider>(true) : nullptr;
    if (box && head) Engine::Physics::IgnoreCollision(*box, *head);
}

void EnemyWeapon::Sound(const char* eventName) {
    if (auto* cue = SoundCueEvent.Get()) cue->Play(eventName);
}

void EnemyWeapon::OnVolumeEnter(Engine::Collider& col) {
    // Cleared for each contact, so the flag tells only whether the latest one was a block and
    // doesn't hold back a later blow.
    hitBlocker = false;
    const Engine::GameObject& other = col.GetGameObject();
    const QX::EnemyMove* move = EnemyMove.Get();
    const QX::EnemyAttack* attack = EnemyAttack.Get();
    // Without an EnemyAttack there is no damage window, so no contact can hurt.
    const bool canDamage = attack && attack->CanDamage();
    // Only the one-controller hands tell whether their shield is up; a shield elsewhere never blocks.
    if (other.CompareTag("Shield")) {
        const auto* hands = other.GetComponentInParent<Prototype::QXMobileHandsController>(true);
        if (hands && hands->IsBlocking()) {
            hitBlocker = true;
            EnemyHaptics::Pulse(haptics.hapticB, 0.1f, 0.5f);
            if (ScoreManager* score = scoreManager.Get()) score->UpdateAttacksBlockedWithShield();
            if (OrthelleManager* manager = gameManagerRef.Get()) manager->HooksShieldIsHit(&col.GetGameObject(), false, true);
        }
    }
    // Unlike the shield, a bracer blocks on any contact, with no stance to check. A bracer without
    // a watcher still blocks and scores but gives no pulse.
    if (other.CompareTag("BracerBlocker")) {
        hitBlocker = true;
        if (ScoreManager* score = scoreManager.Get()) score->UpdateAttacksBlockedWithBracers();
        if (const auto* watcher = other.GetComponent<BracerBooshWatcher>()) {
            if (watcher->Hand == Hands::Right) EnemyHaptics::Pulse(haptics.hapticA, 0.1f, 0.3f);
            else if (watcher->Hand == Hands::Left) EnemyHaptics::Pulse(haptics.hapticB, 0.1f, 0.3f);
        }
    }
    // The target check keeps an enemy bound for the tower from hurting a player it merely brushes
    // against.
    if (other.CompareTag("PlayerShooterBody") && move && move->CurrentTarget() == EnemyTarget::Player && canDamage) {
        if (PlayerHealth* health = playerHealth.Get()) health->TakeDamage(damage);
        Sound("Skarnid_Punch");
        if (OrthelleManager* manager = gameManagerRef.Get()) manager->HooksPlayerBodyIsHit(false, true);
    }
    if (other.CompareTag("TowerBody") && move && move->CurrentTarget() == EnemyTarget::Tower && canDamage) {
        if (TowerHealth* tower = towerHealth.Get()) tower->TakeDamage(damage);
        Sound("Skarnid_Punch");
    }
}

}  // namespace Orthelle::QX
