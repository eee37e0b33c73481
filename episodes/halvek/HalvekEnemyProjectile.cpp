/*
 * Carries one shot through repeated activations, since the pool reuses it: OnActivate starts the
 * life and arming timers and registers with the player, and OnDeactivate undoes this.
 * OnVolumeEnter sorts contacts by name, owner and tag, and those that stop the shot end in
 * ReturnToPool. The dodged flag links the two halves: contacts set or clear it, and OnDeactivate
 * counts a dodge if it is still set. A contact that cancels the dodge must therefore clear it
 * before the shot is returned.
 */
#include "episodes/halvek/HalvekEnemyProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldLocal.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/HalvekEnemy.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/HalvekPlayer.h"
#include "episodes/halvek/HalvekScoreManager.h"
#include "episodes/halvek/HalvekWeapon.h"
#include "episodes/halvek/ShieldHaptic.h"
#include "framework/blocks/Pool.h"

namespace Halvek {

namespace {

// The level whose shield without a pulse was last reported (in each world).
const Engine::WorldLocal<Engine::Handle<HalvekGameplayManager>> reportedBareShieldIn;

}  // namespace

void HalvekEnemyProjectile::OnActivate() {
    // Found once and kept across reuses; a lookup that fails is tried again at the next
    // activation.
    if (!halvekGameplaymanagerRef) halvekGameplaymanagerRef.Reset(HalvekGameplayManager::Instance());
    if (!timeline)
        if (HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get()) timeline.Reset(gameplay->GetTimeline());
    StartRoutine(Life());
    HalvekPlayer* player = HalvekPlayer::Instance();
    if (player) player->AddEnemyProjectileToList(*this);
    oSIndicator = player ? player->OSIndicator : Engine::Ref<Engine::OffScreenIndicator>();
    StartRoutine(ArmCollider());
}

Engine::Routine HalvekEnemyProjectile::Life() {
    co_await Engine::WaitForSeconds{life, timeline.Get()};
    ReturnToPool();
}

Engine::Routine HalvekEnemyProjectile::ArmCollider() {
    co_await Engine::WaitForSeconds{colliderActiTime, timeline.Get()};
    if (Engine::Collider* collider = colliderActivate.Get()) collider->SetEnabled(true);
}

void HalvekEnemyProjectile::OnDeactivate() {
    // Otherwise a timer left from this flight could end or arm the next one early.
    StopAllRoutines();
    if (HalvekPlayer* player = HalvekPlayer::Instance()) player->RemoveEnemyProjectileFromList(*this);
    if (Engine::OffScreenIndicator* indicator = oSIndicator.Get()) indicator->RemoveIndicator(GetTransform());
    // Disarmed again, so the next flight also waits out colliderActiTime.
    if (Engine::Collider* collider = colliderActivate.Get()) collider->SetEnabled(false);
    // Counted here and not at the dodge volume, because the shot may still hit the player after
    // passing it.
    if (!dodged) return;
    dodged = false;
    if (HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get())
        if (HalvekScoreManager* score = gameplay->ScoreManager.Get()) score->IncreaseNumberOfProjecticleDodges();
}

void HalvekEnemyProjectile::Tick() {
    const Engine::Timeline* clock = timeline.Get();
    // Speed 0.2 at scale 0.5 moves 0.1 a frame; without a timeline the scale is 1. The spin is not
    // scaled.
    const float scale = clock ? clock->TimeScale() : 1.0f;
    Engine::Transform& transform = GetTransform();
    transform.Translate(Engine::Vector3(0.0f, 0.0f, speed * scale));
    transform.Rotate(rotateProjectile);
}

void HalvekEnemyProjectile::ReturnToPool() {
    // A shot that is already inactive is not handed back a second time.
    if (!GetGameObject().ActiveInHierarchy()) return;
    QuorvexVR::Application::Pools::PoolMember* member = poolMember.Get();
    if (auto* pool = member ? member->Pool() : nullptr) pool->DeSpawn(*member);
}

void HalvekEnemyProjectile::Impact() {
    HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get();
    if (auto* impacts = gameplay ? gameplay->HitImpactPoolEnemyProjectile.Get() : nullptr)
        impacts->Spawn(GetTransform().Position(), Engine::Quat::Identity());
}

void HalvekEnemyProjectile::ShieldBlock(Engine::Collider& shield) {
    collidePlayerShield.Invoke();
    Impact();
    if (HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get())
        if (HalvekScoreManager* score = gameplay->ScoreManager.Get()) score->IncreaseNumberOfShieldBlocks();
    auto* haptic = shield.GetGameObject().GetComponent<ShieldHaptic>();
    const HalvekWeapon* arm = shield.GetGameObject().GetComponentInParent<HalvekWeapon>(true);
    if (haptic && arm) {
        haptic->HapticImpact(arm->IsLeftHand);
    } else if (Engine::Handle<HalvekGameplayManager>& reported = reportedBareShieldIn.In(GetWorld());
               reported != halvekGameplaymanagerRef) {
        // Once a level, not once a shot: the pool holds dozens of them.
        reported = halvekGameplaymanagerRef;
        Engine::Log::ErrorFormat("{0} has no ShieldHaptic under an arm cannon; its blocks play no pulse.", shield.Name());
    }
    // Cleared first, so a shot that crossed the dodge volume scores as a block and not also as a
    // dodge.
    dodged = false;
    ReturnToPool();
}

void HalvekEnemyProjectile::OnVolumeEnter(Engine::Collider& other) {
    Engine::GameObject& object = other.GetGameObject();
    const std::string& name = object.Name();
    if (name == LaserShieldName || object.GetComponentInParent<HalvekEnemy>() || object.Root().Name() == MeleeRangeName)
        return;
    // The dodge and shield volumes are tested before the tag and the player lookup, so they are
    // neither skipped by tag nor taken for a body hit.
    if (name == DodgeColliderName) {
        dodged = true;
        return;
    }
    if (name == ShieldColliderName) {
        ShieldBlock(other);
        return;
    }
    if (object.CompareTag(ignoreTag)) return;
    if (HalvekPlayer* player = object.GetComponentInParent<HalvekPlayer>()) {
        // Set before TakeDamage, so it is already in place when the damage is handled.
        if (heavyDamage) player->SetHitByCannon(true);
        player->TakeDamage(damage);
        if (projectileType == ProjectileType::Drone) player->HapticDroneHit();
        else player->HapticTurretHit();
        dodged = false;
    }
    Impact();
    if (name == BeamName) {
        // A shot that the beam cannot remove still shows the impact, then flies on with its dodge
        // intact.
        if (!projectileHitDespawns) return;
        dodged = false;
        collidePlayerProjectile.Invoke();
    }
    ReturnToPool();
}

}  // namespace Halvek
