/*
 * Holds an arena enemy's movement state and declares the steps that change it. The engine hooks
 * fill the references and make the decisions, the routines carry out timed changes, and each Knock
 * method opens a state that its End method closes. The target is kept twice, as an enum and as an
 * object, and the two have to agree.
 */
#pragma once
// How an arena enemy moves and decides: its spawn-in, the choice between the player and the tower,
// navigation toward the target, the crowding rules at the player and at the tower, the melee enemy's
// stop-and-attack, the shooter's line-of-sight test and landing to shoot, knock-back, knock-over and
// standing up, and the arena's bounds. Its navigation agent decides where the enemy is; take-off,
// hovering and landing are animations. All timing reads the enemy's timeline.
#include <vector>

#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/orthelle/AttackDirection.h"
#include "episodes/orthelle/EnemyTarget.h"
#include "episodes/orthelle/EnemyType.h"

namespace Common {
class SpawnEnemy;
}
namespace QuorvexVR::Application::Pools {
class PoolMember;
}
namespace Orthelle {
class EnemyAudioControl;
}
namespace Orthelle::Prototype {
class EnemyInitializer;
}

namespace Orthelle::QX {

class EnemyAttack;
class EnemyHealth;
class TowerHealth;
class PlayerEnemyColliderControl;
class QXEnemyManager;
class QXManager;

class EnemyMove : public Engine::Component {
public:
    // The arena's bounds: an enemy beyond them dies at once.
    static constexpr float BoundsMaxX = 45.0f;
    static constexpr float BoundsMinX = -39.0f;
    static constexpr float BoundsMinY = -5.75f;
    static constexpr float BoundsMaxZ = 60.0f;
    static constexpr float BoundsMinZ = -72.0f;
    static constexpr int BoundsDamage = 99999;
    // A living enemy's ragdoll colliders are on while playerDist is at or below this.
    static constexpr float RagdollColliderDistance = 5.0f;

    EnemyMove() = default;

    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<EnemyAudioControl> enemyAudioControl;
    Engine::Ref<Common::Scripts::Audio::SoundCueEvent> soundCueEvent;
    Engine::Ref<Engine::GameObject> headset, player, tower, towerRangedTarget;
    // The object walked to and tested by the rays; TargetPlayer and TargetTower set it together
    // with currentTarget.
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<Engine::NavMeshAgent> nav;
    Engine::Ref<Engine::Animator> anim;
    Engine::Ref<EnemyAttack> enemyAttack;
    Engine::Ref<EnemyHealth> enemyHealth;
    Engine::Ref<TowerHealth> towerHealth;
    Engine::Ref<PlayerEnemyColliderControl> pecc;
    Engine::Ref<Engine::GameObject> SpawnFX;
    Engine::Ref<Common::SpawnEnemy> enemySpawnScript;
    // When this and knockedOver are both set, Tick follows knockedOver.
    bool knockedBack = false;
    bool flyingThroughAir = false;
    float moveSpeed = 2.0f;
    // Refreshed only on frames in which Tick steers the enemy, so it is stale during spawn-in,
    // taunts and knocks.
    float playerDist = 0.0f;
    Engine::Ref<QXEnemyManager> qxEnemyManagerRef;
    Engine::Ref<QXManager> qxManagerRef;
    // The first two are rewritten on shooter ticks that have an aim point; directionOrient is also
    // set by Face and UpdateNavigation.
    Engine::Vector3 enemyToTargetVect{0.0f}, targetAimLoc{0.0f}, directionOrient{0.0f};
    std::vector<Engine::Ref<Engine::Collider>> RagdollColliders;
    bool ragdollColEnabled = false;
    // Seconds spent in the present knock-back, set to zero when a knock-back or a knock-over ends.
    float t = 0.0f;
    float WaitToMove = 2.0f;
    Orthelle::EnemyType EnemyType = Orthelle::EnemyType::Melee;
    // The side taken at spawn, kept through later switches so the enemy can return to the tower
    // when its reason for leaving has passed.
    EnemyTarget originalTarget = EnemyTarget::Player;
    // KnockBack replaces this for each hit direction, so the default matters only until the first
    // hit.
    float waitToStandDelay = 1.25f;
    // OnBegin overwrites this and the next two fields when there is a manager.
    int fallDamage = 30;
    float fallHeightThreshold = 10.0f;
    bool printFallHeight = false;
    // Start values far outside the arena's heights, so the first root-bone sample replaces both.
    float maxFallY = -10000.0f;
    float minFallY = 10000.0f;
    Engine::MaterialPtr SkarnidMat;
    Engine::Ref<QuorvexVR::Application::Pools::PoolMember> PoolMember;
    Engine::Ref<Engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    Engine::RoutineHandle moveRoutine;
    // Makes a stand-up routine give up after its wait; a knock sets it and the matching End method
    // clears it.
    bool canMoveAgainCancelled = false;
    Engine::Ref<Prototype::EnemyInitializer> EnemyInit;
    Engine::Ref<Engine::GameObject> RootBone;
    Engine::Ref<Engine::GameObject> ShootCastPoint;
    Engine::Ref<Engine::GameObject> ShootProjectilePoint;
    bool insideTowerBounds = false;
    // True once the switch to the player has been drawn for the present approach; cleared when the
    // player moves off.
    bool attemptedTargetChange = false;
    bool targetHit = false;
    bool isFlying = false;
    // Set on each shooter tick: 1 second against the tower, 0.25 against the player.
    float checkTargetInterval = 0.25f;
    float shootT = 0.0f;
    Engine::Vector3 rayLoc{0.0f};
    Engine::Vector3 castLeft{-0.4f, 0.0f, 0.0f};
    Engine::Vector3 castRight{0.4f, 0.0f, 0.0f};
    Engine::Vector3 castDown{0.0f, -0.4f, 0.0f};

    bool CanBeHit() const { return canBeHit; }
    void SetCanBeHit(bool value) { canBeHit = value; }
    bool KnockedOver() const { return knockedOver; }
    void SetKnockedOver(bool value) { knockedOver = value; }
    EnemyTarget CurrentTarget() const { return currentTarget; }
    // Changes only the enum; ChangeTarget moves the object along with it.
    void SetCurrentTarget(EnemyTarget value) { currentTarget = value; }
    bool CanShoot() const { return canShoot; }
    void SetCanShoot(bool value) { canShoot = value; }
    bool CanMove() const { return canMove; }
    bool IsStandingUp() const { return isStandingUp; }
    void SetIsStandingUp(bool value) { isStandingUp = value; }
    bool IsFlying() const { return isFlying; }

    void OnActivate() override;
    void OnBegin() override;
    void Tick() override;
    void OnDeactivate() override;
    void OnVolumeEnter(Engine::Collider& col) override;
    void OnVolumeExit(Engine::Collider& col) override;

    void KnockOver();
    void KnockBack(AttackDirection attackDirection);
    void EndKnockedOver();
    void EndKnockedBack();
    void BeginMovingAgain();
    void UpdateNavigation();
    void StopMoving();
    void HandlePlayerCrowding(int amount);
    bool IsPlayerCrowded() const;
    bool IsTowerCrowded() const;
    // Sets no new course; a walking enemy heads for the new target only after the next
    // UpdateNavigation.
    void ChangeTarget(EnemyTarget eTarget);
    void Die();

    // Here waitTime includes the quarter second before the sound cue, so it should be at least
    // 0.25; the other spawn routines add their short waits on top.
    Engine::Routine SetIntroMovable(float waitTime);
    Engine::Routine SetMovable(float waitTime);
    Engine::Routine SetShooterMovable(float waitTime);
    Engine::Routine SetSpawnTaunt(float waitTime);
    Engine::Routine LandAndTaunt();
    Engine::Routine CanMoveAgain(float waitTime);
    Engine::Routine CanAttackAgain(float waitTime);

private:
    Engine::WaitForSeconds Wait(double seconds) const;
    bool OnlyKnockedBack() const;
    double Delta() const;
    bool IsDying() const;
    void Face(const Engine::Vector3& point);
    void FaceObject(const Engine::Handle<Engine::GameObject>& object);
    void Play(const char* state);
    void TakeFlightSounds();
    void StopHover();
    void SpawnEffectsOff();
    void SetRagdollColliders(bool on);
    void SetAgentEnabled(bool on);
    bool AgentEnabled() const;
    void TargetPlayer();
    void TargetTower();
    void ChooseTarget();
    void TickShooter();
    void TickMelee();
    // One line-of-sight ray: does the first thing it meets belong to `target`?
    bool RayReachesTarget(const Engine::Vector3& origin, const Engine::Vector3& direction) const;
    void CancelAttackRoutines();
    void StartLandAndTaunt();
    Engine::Vector3 PlayerViewPoint() const;

    // Turned off by a knock, and on again 0.25 seconds into a knock-back or at the end of a
    // knock-over.
    Engine::RunState<bool> canBeHit;
    Engine::RunState<bool> knockedOver;
    Engine::RunState<EnemyTarget> currentTarget{EnemyTarget::Player};
    Engine::RunState<bool> canShoot;
    // The gate for steering and navigation: spawn, stand-up and resume steps open it, StopMoving
    // and KnockOver close it.
    Engine::RunState<bool> canMove;
    Engine::RunState<bool> isStandingUp;
    // Kept so that BeginMovingAgain can stop the taunt during its random delay.
    Engine::RoutineHandle landAndTaunt;
    Engine::Subscription crowdingSubscription, movedSubscription, playerDiedSubscription, towerDiedSubscription,
        gameEndingSubscription;
};

}  // namespace Orthelle::QX
