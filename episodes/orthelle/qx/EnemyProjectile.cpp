/*
 * Each activation is one flight: OnActivate takes speed, damage and targets from the enemy
 * manager, aims once, leaves the shooter and starts the lifetime timer. Tick then moves the shot
 * along travelDirection and does not steer it. OnVolumeEnter sorts contacts by tag, and either
 * turns the shot through Deflect or applies a hit and ends the flight. DespawnProjectile is the
 * shared way out for hits and the timer, while Tick destroys a shot that Orphaned reports as
 * having nowhere to return.
 */
#include "episodes/orthelle/qx/EnemyProjectile.h"

#include "engine/audio/AudioMiddleware.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/prototype/EnemyInitializer.h"
#include "episodes/orthelle/prototype/HandSpeedTracker.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/QXEnemyManager.h"
#include "episodes/orthelle/qx/TowerHealth.h"
#include "framework/app/ApplicationManager.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"
#include "framework/input/InputManager.h"

namespace Orthelle::QX {

namespace Pools = QuorvexVR::Application::Pools;

namespace {

// With one controller the bracer's tracker names its hand; with two, only the right bracer carries one.
// A bracer without a tracker is the left hand's in either layout.
bool RightBracer(const Engine::GameObject& bracer, const OrthelleManager* game) {
    const auto* tracker = bracer.GetComponent<Prototype::HandSpeedTracker>();
    if (!tracker) return false;
    // A missing manager, application or input counts as the two-controller layout, so a bracer
    // with a tracker is then taken as the right one.
    const auto* application = game ? game->ApplicationManager() : nullptr;
    const auto* input = application ? application->InputManager() : nullptr;
    return !(input && input->ShouldUseMobileOffset()) || tracker->ThisHand == Hands::Right;
}

}  // namespace

void EnemyProjectile::OnActivate() {
    if (!Timeline) Timeline.Reset(GetComponent<Engine::Timeline>());
    if (!PoolMember) PoolMember.Reset(GetComponent<Pools::PoolMember>());
    soundCueEvent.Reset(GetComponent<Common::Scripts::Audio::SoundCueEvent>());
    playerHealth.Reset(PlayerHealth::Instance());
    towerHealth.Reset(TowerHealth::Instance());
    qxEnemyManagerRef.Reset(QXEnemyManager::Instance());
    haptics = EnemyHaptics::Find();
    // Reading these again for each flight undoes the last one: Deflect doubles moveSpeed, and a
    // hit on an enemy overwrites damage.
    if (const QXEnemyManager* manager = qxEnemyManagerRef.Get()) {
        damage = manager->CurrProjectileDamage();
        moveSpeed = manager->CurrProjectileSpeed();
        deflectWeight = manager->projectileDeflectionWeighting;
        headset = manager->Headset;
        towerRangedTarget = manager->TowerRangedTarget;
    }
    hitShield = false;
    deflected = false;
    // The parent has to be read before the shot is detached below. hadParent remembers that there
    // was one, because an empty enemyParent alone can't tell a destroyed shooter from none at all.
    Engine::GameObject* parent = GetGameObject().Parent();
    enemyParent.Reset(parent);
    hadParent = parent != nullptr;
    if (parent)
        if (const EnemyMove* move = parent->GetComponentInParent<EnemyMove>(true)) currentTarget = move->CurrentTarget();
    Engine::Transform& own = GetTransform();
    const Engine::Vector3 position = own.Position();
    if (currentTarget == EnemyTarget::Player) {
        // The aim point lies below the headset by PlayerTargetOffset: a headset at height 1.7
        // gives a flight towards height 1.4.
        const Engine::Vector3 aim = headset ? headset->GetTransform().Position() - PlayerTargetOffset : position;
        initForward = Engine::Vector::Normalize(aim - position);
        target = headset;
    } else {
        const Engine::Vector3 aim = towerRangedTarget ? towerRangedTarget->GetTransform().Position() : position;
        initForward = Engine::Vector::Normalize(aim - position);
        target = towerRangedTarget;
    }
    // This sets only the facing, towards the target without the offset; movement follows
    // travelDirection.
    if (const Engine::GameObject* aimed = target.Get()) own.LookAt(aimed->GetTransform().Position());
    travelDirection = initForward;
    startPosition = position;
    // Detached so that the shooter's own movement doesn't carry the shot along.
    GetGameObject().SetParent(nullptr, true);
    Sound("QX_Projectile_Loop");
    // The timer bounds the range of a shot that hits nothing: at 5 units a second, 12 seconds
    // allow 60 units.
    StartRoutine(DelayedDespawnProjectile(Lifetime));
}

// Ends the loop started on activation, so that a shot waiting in the pool is silent.
void EnemyProjectile::OnDeactivate() { Engine::AudioMiddleware::Get().StopAllOn(GetGameObject()); }

void EnemyProjectile::Sound(const char* eventName) {
    if (auto* cue = soundCueEvent.Get()) cue->Play(eventName);
}

// A lost shooter counts only if the shot had one; a missing pool member or pool is enough by
// itself.
bool EnemyProjectile::Orphaned() const {
    const Pools::PoolMember* member = PoolMember.Get();
    return (hadParent && !enemyParent) || !member || !member->Pool();
}

void EnemyProjectile::Tick() {
    // Checked on each tick, so a shot whose shooter vanishes in mid-flight goes at once and not
    // when its timer ends.
    if (Orphaned()) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    const Engine::Timeline* clock = Timeline.Get();
    const float delta = static_cast<float>(clock ? clock->DeltaTime() : GetWorld().GetTime().deltaTime);
    Engine::Transform& own = GetTransform();
    own.SetPosition(own.Position() + travelDirection * moveSpeed * delta);
}

// Blends the given direction with the way back to startPosition: weight 1 follows the deflector
// alone, weight 0 returns to the start. The blend is not normalized, so its length scales the
// speed too: two perpendicular unit vectors at weight 0.5 give a length of about 0.71. initForward
// is turned as well, because the knock on a struck enemy uses it.
void EnemyProjectile::Deflect(const Engine::Vector3& direction) {
    deflected = true;
    moveSpeed *= 2.0f;
    deflectionDirection = direction;
    const Engine::Vector3 position = GetTransform().Position();
    initForward = Engine::Vector::Normalize(startPosition - position);
    travelDirection = deflectionDirection * deflectWeight + initForward * (1.0f - deflectWeight);
    GetTransform().LookAt(position + travelDirection * 50.0f);
}

// The flag picks the pool, deflection sparks or tower impact; without a manager or pool no effect
// appears.
void EnemyProjectile::SpawnEffect(bool deflection, const Engine::Quaternion& rotation) {
    const QXEnemyManager* manager = qxEnemyManagerRef.Get();
    if (!manager) return;
    Pools::Pool* pool = deflection ? manager->DeflectSparkFXPool.Get() : manager->ProjectileTowerFXPool.Get();
    if (pool) pool->Spawn(GetTransform().Position(), rotation);
}

// Once deflected, a shot ignores shield, bracers and the player's body, but the tower and enemies
// are still hit.
void EnemyProjectile::OnVolumeEnter(Engine::Collider& col) {
    Engine::GameObject& other = col.GetGameObject();
    const QXEnemyManager* manager = qxEnemyManagerRef.Get();
    OrthelleManager* game = manager ? manager->OrthelleManagerRef.Get() : nullptr;
    if (other.CompareTag("Shield") && !deflected) {
        Sound("QX_Shield_Hit");
        Deflect(other.GetTransform().Forward());
        EnemyHaptics::Pulse(haptics.hapticB, 0.1f, 0.75f);
        // Must follow Deflect, since the sparks face the new travelDirection.
        SpawnEffect(true, Engine::Quat::LookRotation(travelDirection));
        if (game) game->HooksShieldIsHit(&other, true, false);
    } else if (other.CompareTag("PlayerShooterBody") && !deflected) {
        if (PlayerHealth* health = playerHealth.Get()) health->TakeDamage(damage);
        hitShield = false;
        DespawnProjectile();
        if (game) game->HooksPlayerBodyIsHit(true, false);
        return;
    }
    if (other.CompareTag("BracerBlocker") && !deflected) {
        Sound("QX_Bracer_Deflect");
        // The two hands deflect along opposite local axes, the right bracer along its right and
        // the left one against it.
        if (RightBracer(other, game)) {
            EnemyHaptics::Pulse(haptics.hapticA, 0.1f, 1.0f);
            Deflect(other.GetTransform().Right());
        } else {
            EnemyHaptics::Pulse(haptics.hapticB, 0.1f, 1.0f);
            Deflect(-other.GetTransform().Right());
        }
        SpawnEffect(true, Engine::Quat::LookRotation(travelDirection));
    }
    if (other.CompareTag("TowerBody")) {
        if (TowerHealth* tower = towerHealth.Get()) tower->TakeDamage(damage);
        // The effect faces back along the flight and needs the shot's present position, so it is
        // spawned before the shot is given back.
        SpawnEffect(false, Engine::Quat::LookRotation(-travelDirection));
        DespawnProjectile();
        return;
    }
    if (other.CompareTag("Enemy")) {
        EnemyHealth* struck = other.GetComponentInParent<EnemyHealth>(true);
        if (deflected) {
            damage = DeflectedDamage;
            if (struck) struck->TakeDamage(damage, DamageType::none);
            if (EnemyMove* move = other.GetComponentInParent<EnemyMove>(true)) move->KnockOver();
            // After Deflect, initForward points back to where the shot began. If that is level,
            // the impulse is 15 along it and 15 * 0.6 = 9 upwards.
            if (auto* init = other.GetComponentInParent<Prototype::EnemyInitializer>(true))
                init->ApplyForce(other.GetComponentInParent<Engine::Rigidbody>(true),
                                 (initForward + Engine::Vector::Up() * 0.6f) * DeflectedKnockForce,
                                 Engine::ForceMode::Impulse);
        } else {
            // An undeflected shot hurts enemies too, with the manager's damage at this moment and
            // not the value taken on activation.
            damage = manager ? manager->CurrProjectileDamage() : damage;
            if (struck) struck->TakeDamage(damage, DamageType::none);
        }
        DespawnProjectile();
    }
}

// Reattaches the shot before giving it back, because the next OnActivate finds its shooter and
// target through the parent. Stopping the routines keeps this flight's timer from ending a later
// one. The Orphaned check also guarantees that the member and its pool exist below.
void EnemyProjectile::DespawnProjectile() {
    if (Orphaned()) {
        StopAllRoutines();
        GetWorld().Destroy(GetGameObject());
        return;
    }
    GetGameObject().SetParent(enemyParent.Get(), true);
    StopAllRoutines();
    Pools::PoolMember* member = PoolMember.Get();
    member->Pool()->DeSpawn(*member);
}

Engine::Routine EnemyProjectile::DelayedDespawnProjectile(float waitTime) {
    co_await Engine::WaitForSeconds{waitTime, Timeline.Get()};
    DespawnProjectile();
}

}  // namespace Orthelle::QX
