/*
 * Drives one arena enemy from spawn-in to its return to the pool. OnActivate looks up the managers
 * and picks a target, a timed spawn routine then sets canMove, and from there Tick steers the
 * enemy frame by frame. Two flags carry the state between methods: canMove opens up steering, and
 * the navigation agent's enabled flag tells a walking enemy from one that has stopped. Knock-back
 * and knock-over suspend steering until their End methods hand control back. Events about
 * crowding, player movement and the end of the game arrive through subscriptions between ticks.
 */
#include "episodes/orthelle/qx/EnemyMove.h"

#include <algorithm>

#include "common/SpawnEnemy.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "episodes/orthelle/EnemyAudioControl.h"
#include "episodes/orthelle/prototype/EnemyInitializer.h"
#include "episodes/orthelle/qx/EnemyAttack.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/PlayerEnemyColliderControl.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/QXEnemyManager.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/TowerHealth.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Orthelle::QX {

namespace {

// A uniform draw from 1 to 99, the chances' scale.
int DrawChance() { return Engine::Random::Range(1, 100); }

}  // namespace

Engine::WaitForSeconds EnemyMove::Wait(double seconds) const { return Engine::WaitForSeconds{seconds, timeline.Get()}; }

// Falls back to the world's frame time when no Timeline was found, so the knock-back and shooting
// timers still advance.
double EnemyMove::Delta() const {
    const Engine::Timeline* clock = timeline.Get();
    return clock ? clock->DeltaTime() : GetWorld().GetTime().deltaTime;
}

// An enemy whose health component is missing, or not yet looked up by OnBegin, counts as not
// dying.
bool EnemyMove::IsDying() const {
    const EnemyHealth* health = enemyHealth.Get();
    return health && health->Dying();
}

void EnemyMove::Face(const Engine::Vector3& point) {
    // Taking the enemy's own height keeps the look direction level: from (0, 1, 0) toward (4, 3,
    // 2) it looks at (4, 1, 2).
    directionOrient = Engine::Vector3(point.x, GetTransform().Position().y, point.z);
    GetTransform().LookAt(directionOrient);
}

void EnemyMove::FaceObject(const Engine::Handle<Engine::GameObject>& object) {
    if (const Engine::GameObject* o = object.Get()) Face(o->GetTransform().Position());
}

void EnemyMove::Play(const char* state) {
    if (Engine::Animator* animator = anim.Get()) animator->Play(state);
}

void EnemyMove::TakeFlightSounds() {
    if (EnemyAudioControl* audio = enemyAudioControl.Get()) {
        audio->PlayAudioTakeFlight();
        audio->PlayAudioHoverLoop();
    }
}

void EnemyMove::StopHover() {
    if (EnemyAudioControl* audio = enemyAudioControl.Get()) audio->StopAudioHoverLoop();
}

void EnemyMove::SpawnEffectsOff() {
    if (Common::SpawnEnemy* effect = enemySpawnScript.Get()) effect->SetEnabled(false);
    if (Engine::GameObject* fx = SpawnFX.Get()) fx->SetActive(false);
}

void EnemyMove::SetRagdollColliders(bool on) {
    for (auto& handle : RagdollColliders)
        if (Engine::Collider* collider = handle.Get()) collider->SetEnabled(on);
    // Lets Tick skip the loop while the player stays on the same side of the distance limit.
    ragdollColEnabled = on;
}

void EnemyMove::SetAgentEnabled(bool on) {
    if (Engine::NavMeshAgent* agent = nav.Get()) agent->SetEnabled(on);
}

bool EnemyMove::AgentEnabled() const {
    const Engine::NavMeshAgent* agent = nav.Get();
    return agent && agent->Enabled();
}

// Changes the enum and the object together, because the decisions read currentTarget while
// navigation and the ray tests read target. originalTarget stays as it was, so the enemy can later
// return to its first choice.
void EnemyMove::TargetPlayer() {
    currentTarget = EnemyTarget::Player;
    target = player;
}

void EnemyMove::TargetTower() {
    currentTarget = EnemyTarget::Tower;
    target = tower;
}

void EnemyMove::CancelAttackRoutines() {
    if (EnemyAttack* attack = enemyAttack.Get()) {
        attack->CancelAttack();
        attack->CancelShooting();
    }
}

// Combines the head's x and z with the rig's height, so the distance ignores how high the head is:
// a head at (2, 1.7, 3) over a rig at y 0 gives (2, 0, 3). If either object is gone, the enemy's
// own position comes back and playerDist becomes zero.
Engine::Vector3 EnemyMove::PlayerViewPoint() const {
    const Engine::GameObject* head = headset.Get();
    const Engine::GameObject* rig = player.Get();
    if (!head || !rig) return GetTransform().Position();
    const Engine::Vector3 h = head->GetTransform().Position();
    return Engine::Vector3(h.x, rig->GetTransform().Position().y, h.z);
}

// Gives a reused enemy fresh flags on each activation. The manager references must be filled
// before the closing ChooseTarget call, which reads them.
void EnemyMove::OnActivate() {
    flyingThroughAir = false;
    skinnedMeshRenderer.Reset(GetComponentInChildren<Engine::SkinnedMeshRenderer>(true));
    // The delegates are bound to this object, so the subscriptions are kept in members and
    // released in OnDeactivate.
    crowdingSubscription = PlayerEnemyColliderControl::EnemiesAroundPlayerUpdated.In(GetWorld()).Subscribe(
        Engine::Delegate<int>::Bind<&EnemyMove::HandlePlayerCrowding>(this));
    movedSubscription = QXEnemyManager::playerMoved.In(GetWorld()).Subscribe(Engine::Delegate<>::Bind<&EnemyMove::UpdateNavigation>(this));
    playerDiedSubscription = PlayerHealth::PlayerDied.In(GetWorld()).Subscribe(Engine::Delegate<>::Bind<&EnemyMove::StopMoving>(this));
    towerDiedSubscription = TowerHealth::TowerDied.In(GetWorld()).Subscribe(Engine::Delegate<>::Bind<&EnemyMove::StopMoving>(this));
    gameEndingSubscription = QXManager::GameEnding.In(GetWorld()).Subscribe(Engine::Delegate<>::Bind<&EnemyMove::StopMoving>(this));

    qxEnemyManagerRef.Reset(QXEnemyManager::Instance());
    qxManagerRef.Reset(QXManager::Instance());
    pecc.Reset(PlayerEnemyColliderControl::Instance());
    towerHealth.Reset(TowerHealth::Instance());
    if (const QXEnemyManager* manager = qxEnemyManagerRef.Get()) {
        headset = manager->Headset;
        player = manager->Player;
        tower = manager->Tower;
        towerRangedTarget = manager->TowerRangedTarget;
    }
    if (!target) target = player;

    const QXManager* state = qxManagerRef.Get();
    const bool intro = state && state->IntroActive();
    enemySpawnScript.Reset(GetComponentInChildren<Common::SpawnEnemy>(true));
    if (Common::SpawnEnemy* effect = enemySpawnScript.Get()) effect->SetEnabled(!intro);
    if (Engine::GameObject* fx = SpawnFX.Get()) fx->SetActive(!intro);

    enemyAudioControl.Reset(GetComponent<EnemyAudioControl>());
    timeline.Reset(GetComponentInParent<Engine::Timeline>(true));
    soundCueEvent.Reset(GetComponent<Common::Scripts::Audio::SoundCueEvent>());
    nav.Reset(GetComponent<Engine::NavMeshAgent>());
    SetAgentEnabled(true);
    anim.Reset(GetComponent<Engine::Animator>());
    knockedOver = false;
    knockedBack = false;
    canMove = false;
    isFlying = false;
    targetHit = false;
    insideTowerBounds = false;
    canBeHit = true;
    // Starts above both check intervals, 0.25 and 1 second, so a shooter tests its line of sight
    // on its first steered frame.
    shootT = 2.0f;
    SetRagdollColliders(false);
    ChooseTarget();
}

// Picks the first target and starts the matching spawn routine, which later sets canMove. Flyers
// get neither.
void EnemyMove::ChooseTarget() {
    const QXManager* state = qxManagerRef.Get();
    const QXEnemyManager* manager = qxEnemyManagerRef.Get();
    const bool intro = state && state->IntroActive();
    if (EnemyType == Orthelle::EnemyType::Flyer || !manager) return;
    if (intro) {
        TargetPlayer();
        originalTarget = EnemyTarget::Player;
        moveRoutine = StartRoutine(SetIntroMovable(5.0f));
        return;
    }
    if (EnemyType == Orthelle::EnemyType::Shooter) {
        if (manager->rangedTargetPlayerChance > 0) {
            // With a chance of 30, draws 1 to 30 choose the player and 31 to 99 the tower.
            if (DrawChance() > manager->rangedTargetPlayerChance) TargetTower();
            else TargetPlayer();
            originalTarget = currentTarget;
        }
        moveRoutine = StartRoutine(SetShooterMovable(WaitToMove));
        return;
    }
    if (manager->meleeTargetPlayerChance <= 0) return;
    const bool wantsTower = DrawChance() > manager->meleeTargetPlayerChance;
    const bool towerCrowded = IsTowerCrowded();
    const bool playerCrowded = IsPlayerCrowded();
    // With no room on either side the enemy spawns into a taunt and keeps its present target;
    // HandlePlayerCrowding can send it off once there is room.
    if (towerCrowded && playerCrowded) {
        moveRoutine = StartRoutine(SetSpawnTaunt(WaitToMove));
        return;
    }
    if (wantsTower) {
        if (towerCrowded) TargetPlayer();
        else TargetTower();
    } else {
        if (playerCrowded) TargetTower();
        else TargetPlayer();
    }
    // Records the side really taken, not the one drawn, so TickMelee will not send an enemy
    // diverted to the player back to the tower.
    originalTarget = currentTarget;
    moveRoutine = StartRoutine(SetMovable(WaitToMove));
}

// Relies on the player, agent and manager that OnActivate looked up, so it has to run after it.
void EnemyMove::OnBegin() {
    Engine::CapsuleCollider* capsule = GetComponent<Engine::CapsuleCollider>();
    Engine::Collider* playerCollider = player ? player->GetComponent<Engine::Collider>() : nullptr;
    if (capsule && playerCollider) Engine::Physics::IgnoreCollision(*capsule, *playerCollider);
    enemyAttack.Reset(GetComponent<EnemyAttack>());
    enemyHealth.Reset(GetComponent<EnemyHealth>());
    if (const QXEnemyManager* manager = qxEnemyManagerRef.Get()) {
        moveSpeed = manager->CurrMoveSpeed();
        fallDamage = manager->fallDamage;
        fallHeightThreshold = manager->fallHeightThreshold;
        printFallHeight = manager->printFallHeight;
    }
    if (Engine::NavMeshAgent* agent = nav.Get()) agent->speed = moveSpeed;
}

// Dropping the subscriptions keeps events from reaching an inactive enemy. The origin lies inside
// the arena's bounds, so the parked position does not itself bring on the bounds damage.
void EnemyMove::OnDeactivate() {
    crowdingSubscription.Reset();
    movedSubscription.Reset();
    playerDiedSubscription.Reset();
    towerDiedSubscription.Reset();
    gameEndingSubscription.Reset();
    GetTransform().SetPosition(Engine::Vector::Zero());
}

// Spawn-in.

Engine::Routine EnemyMove::SetIntroMovable(float waitTime) {
    co_await Wait(0.25);
    if (auto* cue = soundCueEvent.Get()) cue->Play("QX_Skarnid_Intro");
    // The first quarter second is taken off, so a waitTime of 5 means 5 seconds in all: 0.25 plus
    // 4.75.
    co_await Wait(waitTime - 0.25);
    FaceObject(target);
    // Has to be set first, because UpdateNavigation returns at once while canMove is false.
    canMove = true;
    UpdateNavigation();
    isFlying = true;
    TakeFlightSounds();
}

Engine::Routine EnemyMove::SetMovable(float waitTime) {
    co_await Wait(0.05);
    FaceObject(target);
    if (EnemyAudioControl* audio = enemyAudioControl.Get()) audio->PlayAudioSpawn();
    co_await Wait(waitTime);
    SpawnEffectsOff();
    Play("JumpHover");
    TakeFlightSounds();
    if (Engine::SkinnedMeshRenderer* body = skinnedMeshRenderer.Get()) body->SetSharedMaterial(SkarnidMat);
    // Gives JumpHover 0.75 seconds to play before navigation gets a destination.
    co_await Wait(0.75);
    canMove = true;
    UpdateNavigation();
    isFlying = true;
}

Engine::Routine EnemyMove::SetShooterMovable(float waitTime) {
    co_await Wait(0.05);
    FaceObject(target);
    if (EnemyAudioControl* audio = enemyAudioControl.Get()) audio->PlayAudioSpawn();
    co_await Wait(waitTime);
    SpawnEffectsOff();
    // Sets no destination: isFlying is still false, so the first ray test in TickShooter either
    // lets the enemy shoot from where it stands or calls BeginMovingAgain.
    canMove = true;
    if (Engine::SkinnedMeshRenderer* body = skinnedMeshRenderer.Get()) body->SetSharedMaterial(SkarnidMat);
}

// Leaves canMove false, so Tick does not steer the enemy and it stands taunting until
// HandlePlayerCrowding calls BeginMovingAgain.
Engine::Routine EnemyMove::SetSpawnTaunt(float waitTime) {
    co_await Wait(0.05);
    if (EnemyAudioControl* audio = enemyAudioControl.Get()) audio->PlayAudioSpawn();
    co_await Wait(waitTime);
    SpawnEffectsOff();
    Play("Taunt");
    isFlying = false;
    if (Engine::SkinnedMeshRenderer* body = skinnedMeshRenderer.Get()) body->SetSharedMaterial(SkarnidMat);
}

// Every frame.

void EnemyMove::Tick() {
    // Knock-over comes first and shuts out both the knock-back timer and steering. Meanwhile the
    // root bone's highest and lowest points are gathered for EndKnockedOver.
    if (knockedOver) {
        if (const Engine::GameObject* root = RootBone.Get()) {
            const float y = root->GetTransform().Position().y;
            maxFallY = std::max(maxFallY, y);
            minFallY = std::min(minFallY, y);
        }
    } else if (knockedBack) {
        t += static_cast<float>(Delta());
        // The enemy can be hit again well before it recovers, since the shortest delay KnockBack
        // sets is one second.
        if (t >= 0.25f) canBeHit = true;
        if (t >= waitToStandDelay && !IsDying() && knockedBack) EndKnockedBack();
    } else if (canMove) {
        playerDist = Engine::Vector::Distance(GetTransform().Position(), PlayerViewPoint());
        if (IsDying()) {
            SetRagdollColliders(true);
        } else if (playerDist <= RagdollColliderDistance) {
            if (!ragdollColEnabled) SetRagdollColliders(true);
        } else if (ragdollColEnabled) {
            SetRagdollColliders(false);
        }
        if (EnemyType == Orthelle::EnemyType::Shooter) TickShooter();
        else if (!IsDying()) TickMelee();
    }
    // Checked in every state, so an enemy flung out of the arena cannot linger there. There is no
    // upper height limit, and the dying test keeps the damage from being repeated once the enemy
    // is dying.
    const Engine::Vector3 p = GetTransform().Position();
    if ((p.x >= BoundsMaxX || p.x <= BoundsMinX || p.y <= BoundsMinY || p.z >= BoundsMaxZ || p.z <= BoundsMinZ) &&
        !IsDying())
        if (EnemyHealth* health = enemyHealth.Get()) health->TakeDamage(BoundsDamage, DamageType::none);
}

// Compares the struck object with target itself, so a hit on another object, even a child of the
// target, counts as blocked. Striking nothing within reach fails too.
bool EnemyMove::RayReachesTarget(const Engine::Vector3& origin, const Engine::Vector3& direction) const {
    const QXEnemyManager* manager = qxEnemyManagerRef.Get();
    const float reach = manager ? manager->shooterMaxDistance : 30.0f;
    const std::optional<Engine::RaycastHit> hit = Engine::Physics::Raycast(origin, direction, reach);
    if (!hit) return false;
    const Engine::Transform* struck = hit->GetTransform();
    const Engine::GameObject* aimed = target.Get();
    return struck && aimed && &struck->GetGameObject() == aimed;
}

void EnemyMove::TickShooter() {
    const QXEnemyManager* manager = qxEnemyManagerRef.Get();
    const TowerHealth* towerState = towerHealth.Get();
    const bool playerNearTower = towerState && towerState->PlayerCloseToTower();
    if (!playerNearTower) {
        // Once the player leaves the tower, a new draw is allowed for the next visit, and an enemy
        // that first chose the tower goes back to it.
        attemptedTargetChange = false;
        if (originalTarget == EnemyTarget::Tower && currentTarget == EnemyTarget::Player) TargetTower();
    } else if (currentTarget == EnemyTarget::Tower && !attemptedTargetChange) {
        // Set before the draw, so each approach of the player gets one draw; drawing on every
        // frame would make the switch almost certain in the end.
        attemptedTargetChange = true;
        if (manager && DrawChance() <= manager->rangedSwitchToPlayerChance) TargetPlayer();
    }

    const Engine::GameObject* cast = ShootCastPoint.Get();
    const Engine::Vector3 castPoint = cast ? cast->GetTransform().Position() : GetTransform().Position();
    // The rays are aimed at the headset or the tower's ranged target, but RayReachesTarget accepts
    // only a hit on the player or tower object.
    const Engine::GameObject* aim = currentTarget == EnemyTarget::Tower ? towerRangedTarget.Get() : headset.Get();
    if (aim) {
        const Engine::Vector3 aimPosition = aim->GetTransform().Position();
        enemyToTargetVect = aimPosition - castPoint;
        targetAimLoc = aimPosition;
        // Uses the target's height for turning, so a headset at y 1.7 over a player object at y 0
        // does not tilt the body toward the head.
        const float targetHeight = target ? target->GetTransform().Position().y : aimPosition.y;
        directionOrient = Engine::Vector3(aimPosition.x, targetHeight, aimPosition.z);
    }
    checkTargetInterval = currentTarget == EnemyTarget::Tower ? 1.0f : 0.25f;
    GetTransform().LookAt(directionOrient);

    // The timer must pass the interval, and the test runs on the frame after. With 0.1 second
    // frames and an interval of 0.25, shootT goes 0.1, 0.2, 0.3 and the rays are cast on the
    // fourth frame.
    if (shootT <= checkTargetInterval) {
        shootT += static_cast<float>(Delta());
        return;
    }
    shootT = 0.0f;
    targetHit = false;
    // Three rays start 0.4 to the sides of and below the cast point, a fourth at the point itself,
    // all converging on the aim point. Each must reach the target, so a gap that lets only the
    // centre ray through counts as blocked; the first miss skips the rest. The offsets do not turn
    // with the enemy.
    bool reached = RayReachesTarget(rayLoc = castPoint + castRight, targetAimLoc - (castPoint + castRight));
    if (reached) reached = RayReachesTarget(rayLoc = castPoint + castLeft, targetAimLoc - (castPoint + castLeft));
    if (reached) reached = RayReachesTarget(rayLoc = castPoint + castDown, targetAimLoc - (castPoint + castDown));
    if (reached) reached = RayReachesTarget(rayLoc = castPoint, enemyToTargetVect);
    targetHit = reached;

    EnemyAttack* attack = enemyAttack.Get();
    if (!targetHit) {
        // With its agent on, the enemy is still under way: in flight it only refreshes its
        // destination, on the ground it takes off first. With the agent off it had stopped, so
        // shooting is cancelled before it moves on.
        if (AgentEnabled()) {
            if (isFlying) UpdateNavigation();
            else BeginMovingAgain();
        } else {
            SetAgentEnabled(true);
            if (attack) attack->CancelShooting();
            BeginMovingAgain();
        }
        return;
    }
    // A clear line with the agent already off means the enemy has stopped before, and
    // BeginShooting must not be called again on each test.
    if (!AgentEnabled()) return;
    SetAgentEnabled(false);
    float wait = 0.5f;
    if (isFlying) {
        isFlying = false;
        Play("Landing");
        StopHover();
        wait = 1.5f;
    }
    if (attack) attack->BeginShooting(wait);
}

// Reconsiders the target by the player's distance, then runs the stop and go at the player.
// Attacks on the tower start in OnVolumeEnter instead, so the method ends early for that target.
void EnemyMove::TickMelee() {
    const QXEnemyManager* manager = qxEnemyManagerRef.Get();
    if (!manager) return;
    if (playerDist <= manager->meleePlayerTargetDistance) {
        if (currentTarget == EnemyTarget::Tower && !attemptedTargetChange) {
            attemptedTargetChange = true;
            // The crowd limit counts only while DoPlayerCrowding is on. A lost draw is not
            // repeated until the player has moved out of range and come back.
            if (DrawChance() <= manager->meleeSwitchToPlayerChance && (!IsPlayerCrowded() || !manager->DoPlayerCrowding)) {
                TargetPlayer();
                BeginMovingAgain();
            }
        }
    } else {
        attemptedTargetChange = false;
        const bool towerCrowded =
            manager->DoTowerCrowding && static_cast<int>(manager->NearbyEnemies().size()) >= manager->maxTowerEnemies;
        if (towerCrowded) {
            // Only enemies still on the way give up a full tower; those already near it stay.
            if (currentTarget == EnemyTarget::Tower && !manager->IsNearTower(GetGameObject())) {
                if (manager->DoPlayerCrowding && IsPlayerCrowded()) {
                    StartLandAndTaunt();
                } else {
                    TargetPlayer();
                    BeginMovingAgain();
                }
            }
        } else if (originalTarget == EnemyTarget::Tower && currentTarget != EnemyTarget::Tower) {
            TargetTower();
            BeginMovingAgain();
        }
    }
    if (currentTarget != EnemyTarget::Player) return;
    // Between the stopping and the moving distance nothing changes, which prevents switching back
    // and forth at one edge. With 2 and 3, say, the enemy stops at 2, still stands at 2.9 and
    // walks again at 3.
    if (playerDist <= manager->enemyStoppingDistance && AgentEnabled()) {
        SetAgentEnabled(false);
        FaceObject(headset);
        EnemyAttack* attack = enemyAttack.Get();
        if (attack && !attack->IsAttacking()) attack->DoAttack();
        if (PlayerEnemyColliderControl* crowd = pecc.Get()) crowd->AddEnemy(GetGameObject());
    } else if (playerDist >= manager->enemyMovingDistance && !AgentEnabled()) {
        SetAgentEnabled(true);
        if (PlayerEnemyColliderControl* crowd = pecc.Get()) crowd->RemoveEnemy(GetGameObject());
    }
}

// Crowding.

bool EnemyMove::IsPlayerCrowded() const {
    const PlayerEnemyColliderControl* crowd = pecc.Get();
    const QXEnemyManager* manager = qxEnemyManagerRef.Get();
    // Reaching the limit already counts as crowded: with a limit of 3, the third enemy fills the
    // ring.
    return crowd && manager && crowd->EnemiesAroundPlayer() >= manager->maxPlayerEnemies;
}

bool EnemyMove::IsTowerCrowded() const {
    const TowerHealth* towerState = towerHealth.Get();
    const QXEnemyManager* manager = qxEnemyManagerRef.Get();
    return towerState && manager && towerState->NumEnemiesNearby() >= manager->maxTowerEnemies;
}

void EnemyMove::StartLandAndTaunt() { landAndTaunt = StartRoutine(LandAndTaunt()); }

// A full ring sends melee enemies to the tower or, when that is not open to them, into a taunt; a
// ring with room sets halted ones moving again.
void EnemyMove::HandlePlayerCrowding(int amount) {
    const QXEnemyManager* manager = qxEnemyManagerRef.Get();
    if (EnemyType != Orthelle::EnemyType::Melee || !manager || !manager->DoPlayerCrowding) return;
    if (amount >= manager->maxPlayerEnemies) {
        if (!manager->DoTowerCrowding || IsTowerCrowded()) {
            if (AgentEnabled()) StartLandAndTaunt();
            return;
        }
        TargetTower();
        if (isFlying) UpdateNavigation();
        else BeginMovingAgain();
        return;
    }
    const EnemyAttack* attack = enemyAttack.Get();
    const bool attacking = attack && attack->IsAttacking();
    // A taunting enemy has canMove false with neither a knock-over nor an attack, so this is where
    // its standstill ends.
    if (!canMove && !knockedOver && !attacking) BeginMovingAgain();
}

Engine::Routine EnemyMove::LandAndTaunt() {
    // Movement stops at once but the landing waits up to 1.5 seconds, so enemies turned away by
    // the same event do not land in step.
    StopMoving();
    co_await Wait(Engine::Random::Range(0.0f, 1.5f));
    Play("LandingIntoTaunt");
    isFlying = false;
    StopHover();
    FaceObject(headset);
}

// Navigation.

void EnemyMove::UpdateNavigation() {
    // This also runs on the playerMoved event, so the test holds off enemies that are still
    // spawning, halted or dying.
    if (!canMove || IsDying()) return;
    const Engine::GameObject* aimed = target.Get();
    if (!aimed) return;
    const Engine::Vector3 goal = aimed->GetTransform().Position();
    directionOrient = Engine::Vector3(goal.x, GetTransform().Position().y, goal.z);
    Engine::NavMeshAgent* agent = nav.Get();
    if (agent && agent->Enabled()) {
        if (!agent->IsOnNavMesh()) return;
        agent->speed = moveSpeed;
        agent->SetDestination(goal);
        GetTransform().LookAt(directionOrient);
        return;
    }
    // A shooting enemy has its agent off and needs no destination, but it still turns toward the
    // target's new position.
    const EnemyAttack* attack = enemyAttack.Get();
    if (EnemyType == Orthelle::EnemyType::Shooter && attack && attack->IsShooting()) GetTransform().LookAt(directionOrient);
}

// Takes an enemy from standing back to flight. canMove and the agent must both be on before
// UpdateNavigation, which would otherwise set no destination.
void EnemyMove::BeginMovingAgain() {
    if (EnemyAttack* attack = enemyAttack.Get()) {
        if (EnemyType == Orthelle::EnemyType::Shooter && attack->IsShooting()) attack->CancelShooting();
        else if (EnemyType != Orthelle::EnemyType::Shooter && attack->IsAttacking()) attack->CancelAttack();
    }
    // Left running, the routine could wake after its delay, play the landing and clear isFlying
    // while the enemy is under way.
    landAndTaunt.Stop();
    canMove = true;
    SetAgentEnabled(true);
    UpdateNavigation();
    Play("JumpHover");
    isFlying = true;
    TakeFlightSounds();
}

void EnemyMove::StopMoving() {
    canMove = false;
    SetAgentEnabled(false);
}

void EnemyMove::OnVolumeEnter(Engine::Collider& col) {
    if (!col.GetGameObject().CompareTag("Tower")) return;
    // Noted whatever the target is, because EndKnockedOver uses it to choose between attacking on
    // the spot and walking on.
    insideTowerBounds = true;
    if (currentTarget != EnemyTarget::Tower || !AgentEnabled()) return;
    SetAgentEnabled(false);
    FaceObject(tower);
    EnemyAttack* attack = enemyAttack.Get();
    if (attack && !attack->IsAttacking()) attack->DoAttack();
}

void EnemyMove::OnVolumeExit(Engine::Collider& col) {
    if (col.GetGameObject().CompareTag("Tower")) insideTowerBounds = false;
}

void EnemyMove::ChangeTarget(EnemyTarget eTarget) {
    if (eTarget == EnemyTarget::Tower) TargetTower();
    else TargetPlayer();
}

// Without a pool member or a pool, nothing happens.
void EnemyMove::Die() {
    QuorvexVR::Application::Pools::PoolMember* member = PoolMember.Get();
    if (member && member->Pool()) member->Pool()->DeSpawn(*member);
}

// Hits.

void EnemyMove::KnockBack(AttackDirection attackDirection) {
    knockedBack = true;
    canBeHit = false;
    // Keeps a pending stand-up from finishing on its own; EndKnockedBack clears the flag again.
    canMoveAgainCancelled = true;
    StopHover();
    CancelAttackRoutines();
    Engine::Animator* animator = anim.Get();
    switch (attackDirection) {
        case AttackDirection::Center:
            if (animator) animator->CrossFade("HitReactionCenter", 0.25f);
            waitToStandDelay = 1.0f;
            break;
        case AttackDirection::Right:
            if (animator) animator->CrossFade("HitReactionRight", 0.25f);
            waitToStandDelay = 1.333f;
            break;
        case AttackDirection::Left:
            if (animator) animator->CrossFade("HitReactionLeft", 0.25f);
            waitToStandDelay = 1.0f;
            break;
    }
}

// The old attack is cancelled and the initializer reset before the attack component resumes by
// enemy type, so the clean-up cannot undo the restart.
void EnemyMove::EndKnockedBack() {
    knockedBack = false;
    EnemyAttack* attack = enemyAttack.Get();
    if (attack) attack->CancelAttack();
    if (Prototype::EnemyInitializer* init = EnemyInit.Get()) init->Reset(false);
    if (attack) {
        if (EnemyType == Orthelle::EnemyType::Shooter) attack->KnockBackToShooting();
        else attack->KnockBackToAttack();
    }
    canMoveAgainCancelled = false;
    t = 0.0f;
}

void EnemyMove::KnockOver() {
    knockedOver = true;
    isFlying = false;
    // Replaces a knock-back in progress, whose end would otherwise restart the attack.
    knockedBack = false;
    canBeHit = false;
    canShoot = false;
    canMove = false;
    targetHit = false;
    // A stand-up routine waiting out a knock-back wakes once knockedOver is set, finds this flag
    // and ends without letting the enemy move.
    canMoveAgainCancelled = true;
    SetAgentEnabled(false);
    CancelAttackRoutines();
    StopHover();
    flyingThroughAir = true;
    // A freed ragdoll must meet the floor wherever the player stands; the distance switch takes the
    // colliders back once the enemy moves again.
    SetRagdollColliders(true);
}

void EnemyMove::EndKnockedOver() {
    // Returning here leaves knockedOver set, so Tick does not steer a dying enemy again.
    if (IsDying()) return;
    // Heights from 0.5 to 12.5 give a span of 12, which is over the default threshold of 10 and
    // costs fallDamage; a span of exactly 10 costs nothing.
    const float span = maxFallY - minFallY;
    if (span > fallHeightThreshold)
        if (EnemyHealth* health = enemyHealth.Get()) health->TakeDamage(fallDamage, DamageType::none);
    if (const Engine::GameObject* root = RootBone.Get()) {
        // The ragdoll may have come to rest away from the enemy's own transform, so the transform
        // is brought to it before the agent is switched on.
        const Engine::Vector3 at = root->GetTransform().Position();
        GetTransform().SetPosition(Engine::Vector3(at.x, 0.0f, at.z));
    }
    if (EnemyType == Orthelle::EnemyType::Melee)
        if (PlayerEnemyColliderControl* crowd = pecc.Get()) crowd->RemoveEnemy(GetGameObject());
    knockedOver = false;
    SetAgentEnabled(true);
    canBeHit = true;
    flyingThroughAir = false;
    if (EnemyAttack* attack = enemyAttack.Get()) attack->CancelAttack();
    if (EnemyAudioControl* audio = enemyAudioControl.Get()) audio->PlayAudioKnockedDown();
    if (Prototype::EnemyInitializer* init = EnemyInit.Get()) init->Reset(false);
    // The routines below test this after their wait and would give up if it were still set.
    canMoveAgainCancelled = false;
    // An enemy that rises inside the tower's volume has already had its enter event, so it goes
    // straight back to attacking.
    if (insideTowerBounds && currentTarget == EnemyTarget::Tower) {
        Play("StandupNoHover");
        isStandingUp = true;
        StartRoutine(CanAttackAgain(1.4f));
    } else {
        Play("Standup");
        isStandingUp = true;
        moveRoutine = StartRoutine(CanMoveAgain(1.5f));
    }
    t = 0.0f;
    if (printFallHeight) Engine::Log::InfoFormat("fall height: {0}", span);
    // Reset only after the span is taken and logged, so the next knock-over measures its own fall.
    maxFallY = -10000.0f;
    minFallY = 10000.0f;
}

// A knock-back still under way when a stand-up ends would drop the stand-up for good: the enemy
// would stand where it rose for the rest of the match, never moving again, and its wave could not be
// cleared. So the stand-up ends once the knock-back has; a knock-over still cancels it.
bool EnemyMove::OnlyKnockedBack() const { return knockedBack && !knockedOver; }

Engine::Routine EnemyMove::CanMoveAgain(float waitTime) {
    co_await Wait(waitTime);
    // For example, with a wait of 1.5 seconds, a center hit at 1.2 sets the cancel flag and the
    // routine holds from 1.5 until the knock-back ends at about 2.2. EndKnockedBack has cleared
    // the flag by then, so the enemy walks on.
    if (OnlyKnockedBack()) co_await Engine::WaitWhile{[this] { return OnlyKnockedBack(); }};
    if (canMoveAgainCancelled) co_return;
    canMove = true;
    isStandingUp = false;
    UpdateNavigation();
    TakeFlightSounds();
}

// Follows the same waiting rule as CanMoveAgain, but attacks from the spot instead of setting a
// destination.
Engine::Routine EnemyMove::CanAttackAgain(float waitTime) {
    co_await Wait(waitTime);
    if (OnlyKnockedBack()) co_await Engine::WaitWhile{[this] { return OnlyKnockedBack(); }};
    if (canMoveAgainCancelled) co_return;
    canMove = true;
    isStandingUp = false;
    FaceObject(target);
    EnemyAttack* attack = enemyAttack.Get();
    if (attack && !attack->IsAttacking()) attack->KnockBackToAttack();
}

}  // namespace Orthelle::QX
