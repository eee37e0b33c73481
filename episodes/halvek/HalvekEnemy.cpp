/*
 * Runs an enemy's life between activation and deactivation with flags, routines and calls by name.
 * ForceAttack starts a chain: DoRangeAttack follows after telegraphTime and schedules
 * ResumeFlight, while SpinTurn and LookForward handle the spin mesh alongside. ShieldTimer flips
 * shieldOn after a wait, and Tick turns the change into animator triggers and starts the next
 * timer. OnDeactivate settles the score and the drone's return, unless the enemy is one that
 * regenerates.
 */
#include "episodes/halvek/HalvekEnemy.h"

#include "engine/animation/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/DroneMovement.h"
#include "episodes/halvek/EnemyHealth.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/HalvekScoreManager.h"
#include "episodes/halvek/ShotController.h"
#include "framework/blocks/Pool.h"

namespace Halvek {

namespace {

// Null when the root is gone or has no DroneMovement; ForceAttack and ResumeFlight then treat it
// as an animated rig.
DroneMovement* DroneOf(Engine::GameObject* root) { return root ? root->GetComponent<DroneMovement>() : nullptr; }

}  // namespace

Engine::Animator* HalvekEnemy::ParentObjectAnimator() const {
    Engine::GameObject* root = parentObject.Get();
    return root ? root->GetComponent<Engine::Animator>() : nullptr;
}

void HalvekEnemy::OnActivate() {
    if (HalvekGameplayManager* hub = halvekGameplaymanagerRef.Get(); hub && hub->BossPhase) BossPhase.Invoke();
    // Shield triggers go to the direct parent's animator, while circuitSpeed is set on the
    // animator of parentObject; the two may be different objects.
    if (Engine::GameObject* parent = GetGameObject().Parent()) parentAnimator.Reset(parent->GetComponent<Engine::Animator>());
    if (forcePermanentShield) {
        // No timer is started for a permanent shield, but Tick still needs a nonzero
        // shieldDuration to send its trigger.
        shieldOn = true;
    } else {
        if (mightUseShield) {
            chanceOfShieldUse = Engine::Random::Range(0, 3);
            // Marking the shield as destroyed makes ShieldEnabler below return at once, so this
            // life goes without one.
            if (chanceOfShieldUse == 0) shieldDestroyed = true;
        }
        // The draws replace the settings: every later life draws below the one before.
        if (randomWaitBegin) shieldWaitBegin = Engine::Random::Range(0.0f, shieldWaitBegin);
        if (randomDuration) shieldDuration = Engine::Random::Range(0.0f, shieldDuration);
        ShieldEnabler();
    }
    shotControllerRef.Reset(ShotController::Instance());
    if (ShotController* director = shotControllerRef.Get(); director && !isANode) director->AddShooter(GetGameObject());
    if (selfDestructTime > 0.0f) StartRoutine(SelfDestruct());
}

void HalvekEnemy::OnBegin() {
    if (!halvekGameplaymanagerRef) halvekGameplaymanagerRef.Reset(HalvekGameplayManager::Instance());
    if (!timeline)
        if (HalvekGameplayManager* hub = halvekGameplaymanagerRef.Get()) timeline.Reset(hub->GetTimeline());
}

// A wait of 0 or less means no timer ever raises the shield. The flag is set before the routine
// starts, so that Tick, which calls this each frame under shieldRepeat, cannot start a second
// timer.
void HalvekEnemy::ShieldEnabler() {
    if (shieldWaitBegin <= 0.0f || shieldOn || shieldCounterStarted || shieldDestroyed) return;
    shieldCounterStarted = true;
    StartRoutine(ShieldTimer(shieldWaitBegin, true));
}

// Raises or lowers the shield after a wait. Clearing shieldCounterStarted lets Tick start the
// opposite timer: with a wait of 3, a duration of 5 and shieldRepeat set, the shield goes up at
// about 3 s, down at 8 and up again at 11.
Engine::Routine HalvekEnemy::ShieldTimer(float seconds, bool state) {
    // The first life's timer starts before the hub is known; it waits on the hub's timeline all the same.
    Engine::Timeline* clock = timeline.Get();
    if (!clock)
        if (HalvekGameplayManager* hub = HalvekGameplayManager::Instance()) clock = hub->GetTimeline();
    co_await Engine::WaitForSeconds{seconds, clock};
    shieldOn = state;
    shieldCounterStarted = false;
    if (Engine::GameObject* shield = shieldObject.Get()) shield->SetActive(state);
}

void HalvekEnemy::Tick() {
    if (rotateBackToZero) {
        if (Engine::GameObject* spin = spinMesh.Get()) {
            // Without a timeline the step is 0 and the mesh holds still. A 0.02 s frame covers 4%
            // of the remaining turn.
            const float frameTime = timeline ? static_cast<float>(timeline->DeltaTime()) : 0.0f;
            Engine::Transform& spinTransform = spin->GetTransform();
            spinTransform.SetRotation(
                Engine::Quat::Lerp(spinTransform.Rotation(), GetTransform().Rotation(), 2.0f * frameTime));
        }
    }
    // A negative duration gets past this test but never starts the lowering timer, so a raised
    // shield stays up.
    if (shieldDuration == 0.0f) return;
    Engine::GameObject* root = parentObject.Get();
    const bool rootActive = root && root->ActiveInHierarchy();
    Engine::Animator* animator = parentAnimator.Get();
    if (shieldDestroyed) {
        shieldOn = false;
        // With the root inactive the flag is left as it is, so the trigger goes out once the root
        // is active again.
        if (shieldTurnedOnOnce && rootActive) {
            if (animator) animator->SetTrigger("shieldOff");
            shieldTurnedOnOnce = false;
        }
        return;
    }
    if (shieldRepeat) ShieldEnabler();
    if (shieldDuration > 0.0f && shieldOn && !shieldCounterStarted) {
        // Set for a permanent shield as well, where no timer will clear it; that keeps this branch
        // from running again.
        shieldCounterStarted = true;
        if (!forcePermanentShield) StartRoutine(ShieldTimer(shieldDuration, false));
    }
    if (!animator || !root) return;
    // The two flags let each trigger go out once per change instead of every frame. Both start
    // false, so an enemy that begins unshielded sends a single shieldOff first.
    if (shieldOn && !shieldTurnedOnOnce && rootActive) {
        animator->SetTrigger("shieldOn");
        shieldTurnedOnOnce = true;
        shieldTurnedOFFOnce = false;
    }
    if (!shieldOn && !shieldTurnedOFFOnce && rootActive) {
        animator->SetTrigger("shieldOff");
        shieldTurnedOnOnce = false;
        shieldTurnedOFFOnce = true;
    }
}

void HalvekEnemy::ForceAttack() {
    if (DroneMovement* drone = DroneOf(parentObject.Get())) {
        drone->StartAttack();
    } else if (Engine::Animator* rig = ParentObjectAnimator()) {
        rig->SetFloat("circuitSpeed", 0.0f);
    }
    // With the default telegraph of 0.2 s the shot comes at 0.2 s and flight resumes one second
    // later.
    Invoke("DoRangeAttack", telegraphTime);
    enemyEquipWeapon.Invoke();
    StartRoutine(SpinTurn());
    StartRoutine(LookForward());
}

Engine::Routine HalvekEnemy::SpinTurn() {
    Engine::GameObject* spin = spinMesh.Get();
    const Engine::Camera* camera = GetWorld().MainCamera();
    if (!spin || !camera) co_return;
    // The mesh may be destroyed while the routine is suspended, so the handle is resolved anew on
    // each pass instead of keeping the raw pointer.
    const Engine::Handle<Engine::GameObject> spinHandle(spin);
    // The aim is taken once; camera movement during the turn is not followed.
    const Engine::Quaternion look =
        DroneMovement::FlatLook(spin->GetTransform().Position(), camera->GetTransform().Position());
    while (Engine::GameObject* live = spinHandle.Get()) {
        const float frameTime = timeline ? static_cast<float>(timeline->DeltaTime()) : 0.0f;
        if (DroneMovement::TurnStep(live->GetTransform(), look, frameTime, SpinTurnDuration, SpinSearchLimit) !=
            DroneMovement::TurnResult::Turning)
            co_return;
        co_await Engine::NextFrame{};
    }
}

// Tick eases the mesh back to the enemy's own rotation while the flag is set, from 2 s to 5.5 s
// after the attack order.
Engine::Routine HalvekEnemy::LookForward() {
    co_await Engine::WaitForSeconds{LookForwardSeconds, timeline.Get()};
    rotateBackToZero = true;
    co_await Engine::WaitForSeconds{LookBackSeconds, timeline.Get()};
    rotateBackToZero = false;
}

void HalvekEnemy::DoRangeAttack() {
    if (neverFire) return;
    HalvekGameplayManager* hub = HalvekGameplayManager::Instance();
    Engine::GameObject* muzzle = emitter.Get();
    if (hub && muzzle) {
        const Engine::Vector3 from = muzzle->GetTransform().Position();
        // An exhausted pool leaves the shot or the flash out; the attack goes on.
        if (auto* shots = hub->EnemyProjectilePool.Get()) {
            if (Engine::GameObject* shot = shots->Spawn(from, Engine::Quat::Identity())) {
                // The shot is aimed only after spawning; with no main camera it keeps the identity
                // rotation.
                if (const Engine::Camera* camera = GetWorld().MainCamera())
                    shot->GetTransform().SetRotation(Engine::Quat::LookRotation(camera->GetTransform().Position() - from));
            }
        }
        if (auto* flashes = hub->DroneMuzzleFlashPool.Get()) flashes->Spawn(from, Engine::Quat::Identity());
    }
    // Outside the hub and muzzle check, so an enemy that could not shoot still flies on.
    Invoke("ResumeFlight", ResumeFlightSeconds);
}

void HalvekEnemy::ResumeFlight() {
    if (DroneMovement* drone = DroneOf(parentObject.Get())) {
        drone->ReturnToFlock();
    } else if (Engine::Animator* rig = ParentObjectAnimator()) {
        rig->SetFloat("circuitSpeed", 3.0f);
    }
}

// Only a root with DroneMovement is despawned; for a rig the wait ends without effect.
Engine::Routine HalvekEnemy::SelfDestruct() {
    co_await Engine::WaitForSeconds{selfDestructTime, nullptr};
    if (DroneMovement* drone = DroneOf(parentObject.Get())) drone->SelfDeSpawn();
}

void HalvekEnemy::OnDeactivate() {
    HalvekGameplayManager* hub = HalvekGameplayManager::Instance();
    // Comes first so that enemies switched off after the game has ended neither score nor spawn
    // death objects.
    if (hub && hub->GameIsOver) return;
    // Drops a shot still in its telegraph.
    CancelInvoke("DoRangeAttack");
    // A regenerating enemy stays listed and scores nothing.
    if (regenerationTime != 0.0f) return;
    // Mirrors the listing in OnActivate, which leaves nodes out too.
    if (!isANode)
        if (ShotController* director = shotControllerRef.Get()) director->RemoveShooter(GetGameObject());
    const EnemyHealth* health = GetComponent<EnemyHealth>();
    // An enemy switched off with health left scores nothing and leaves no death object, but its
    // drone is still despawned below.
    if (health && health->currentHealth <= 0) {
        if (HalvekScoreManager* score = hub ? hub->ScoreManager.Get() : nullptr) score->AddPointsToScore(pointValue);
        if (!ignorePool && hub)
            if (auto* deaths = hub->DeathObjectPool.Get()) deaths->Spawn(GetTransform().Position(), GetTransform().Rotation());
    }
    if (DroneMovement* drone = DroneOf(parentObject.Get())) drone->SelfDeSpawn();
}

void HalvekEnemy::RegenerationProcess(bool canRegenerate) {
    // The flag holds from hiding until Regenerate finishes, so repeated calls during the wait are
    // ignored. When canRegenerate is false nothing here clears it, and the enemy stays hidden.
    if (hasRegenerated) return;
    SetRendererAndCollider(false, false);
    hasRegenerated = true;
    if (canRegenerate) StartRoutine(Regenerate());
}

Engine::Routine HalvekEnemy::Regenerate() {
    co_await Engine::WaitForSeconds{regenerationTime, nullptr};
    // Health is refilled before the enemy is shown, so it does not reappear with its dead value.
    if (EnemyHealth* health = GetComponent<EnemyHealth>()) health->currentHealth = health->startingHealth;
    Engine::Animator* animator = GetComponent<Engine::Animator>();
    // Its animation brings renderer and collider back through the operations below.
    if (animator && GetGameObject().ActiveInHierarchy()) animator->SetTrigger("regenerate");
    else SetRendererAndCollider(true, true);
    hasRegenerated = false;
}

// Hides the shield object at once; with a nonzero shieldDuration, the next Tick clears shieldOn
// and sends the shieldOff trigger if the shield had been announced.
void HalvekEnemy::ShieldIsDestroyed() {
    shieldDestroyed = true;
    if (Engine::GameObject* shield = shieldObject.Get()) shield->SetActive(false);
}

void HalvekEnemy::SetRendererAndCollider(bool renderer, bool collider) {
    if (auto* mesh = GetComponent<Engine::MeshRenderer>()) mesh->SetEnabled(renderer);
    if (auto* volume = GetComponent<Engine::Collider>()) volume->SetEnabled(collider);
}

// Switches the renderer off as well as the collider; the two MeshRenderer operations leave the
// collider alone.
void HalvekEnemy::RegenerateColliderOff() { SetRendererAndCollider(false, false); }
void HalvekEnemy::RegenerateMeshRendererOff() {
    if (auto* mesh = GetComponent<Engine::MeshRenderer>()) mesh->SetEnabled(false);
}
void HalvekEnemy::RegenerateMeshRendererOn() {
    if (auto* mesh = GetComponent<Engine::MeshRenderer>()) mesh->SetEnabled(true);
}
// Brings back both renderer and collider.
void HalvekEnemy::RegenerateColliderOn() { SetRendererAndCollider(true, true); }

// Covers the two names passed to Invoke above as well as the regeneration operations; unknown
// names go to the base class.
bool HalvekEnemy::CallNamed(std::string_view name) {
    if (name == "DoRangeAttack") DoRangeAttack();
    else if (name == "ResumeFlight") ResumeFlight();
    else if (name == "ForceAttack") ForceAttack();
    else if (name == "ShieldIsDestroyed") ShieldIsDestroyed();
    else if (name == "RegenerateColliderOff") RegenerateColliderOff();
    else if (name == "RegenerateMeshRendererOff") RegenerateMeshRendererOff();
    else if (name == "RegenerateMeshRendererOn") RegenerateMeshRendererOn();
    else if (name == "RegenerateColliderOn") RegenerateColliderOn();
    else return Component::CallNamed(name);
    return true;
}

}  // namespace Halvek
