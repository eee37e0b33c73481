#pragma once
// An arena enemy's attack loops. A melee enemy lands, strikes with the one blow it keeps for all its
// lives and strikes again after the blow's cool-down while its target stays in range; a shooter fires
// a pooled projectile and fires again after its fire rate. The two loops run through two routine
// slots that replace what they held, and `attackCancelled` keeps a step that was already scheduled
// from acting after a cancel.
#include <array>
#include <string>

#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineSlot.h"
#include "engine/core/Subscription.h"
#include "engine/timecontrol/Timeline.h"

namespace QuorvexVR::Application::Pools {
class Pool;
}
namespace Orthelle {
class EnemyAudioControl;
}

namespace Orthelle::QX {

class EnemyMove;
class EnemyHealth;
class PlayerHealth;
class TowerHealth;
class QXEnemyManager;

class EnemyAttack : public Engine::Component {
public:
    static constexpr float MinimumFireRate = 1.25f;
    static constexpr float MaximumFireRate = 100.0f;
    static constexpr float LandingWait = 1.5f;

    EnemyAttack() = default;

    Engine::Ref<QuorvexVR::Application::Pools::Pool> ProjectilePool;
    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<Common::Scripts::Audio::SoundCueEvent> soundCueEvent;
    Engine::Ref<EnemyAudioControl> enemyAudioControl;
    Engine::Ref<EnemyMove> enemyMove;
    Engine::Ref<EnemyHealth> enemyHealth;
    Engine::Ref<Engine::Animator> anim;
    Engine::Ref<PlayerHealth> playerHealth;
    Engine::Ref<Engine::GameObject> playerEnemyAttackCollider;
    Engine::Ref<Engine::GameObject> tower;
    Engine::Ref<TowerHealth> towerHealth;
    Engine::Ref<QXEnemyManager> qxEnemyManagerRef;

    int currDamage = 10;
    float currAttackSpeed = 1.0f;
    bool canAttack = true;
    bool inRange = false;
    bool attackCancelled = false;
    bool tryingToShoot = false;
    int meleeIndex = 0;
    std::array<std::string, 4> meleeAnims{"MeleeA", "MeleeB", "MeleeC", "MeleeD"};
    std::array<float, 4> meleeDelays{2.0f, 2.8f, 1.9f, 2.1f};

    int CurrDamage() const { return currDamage; }
    float CurrAttackSpeed() const { return currAttackSpeed; }
    bool IsAttacking() const { return isAttacking; }
    void SetIsAttacking(bool value) { isAttacking = value; }
    bool IsShooting() const { return isShooting; }
    void SetIsShooting(bool value) { isShooting = value; }
    bool CanDamage() const { return canDamage; }
    const Engine::RoutineSlot& AttackRoutine() const { return attackRoutine; }
    const Engine::RoutineSlot& ShootRoutine() const { return shootRoutine; }

    void OnActivate() override;
    void OnDeactivate() override;
    void OnBegin() override;
    void OnVolumeEnter(Engine::Collider& col) override;
    void OnVolumeExit(Engine::Collider& col) override;

    void DoAttack();
    void Attack();
    void CancelAttack();
    // Stops every routine of this component and clears the shooting state; what the movement and the
    // health do to a shooter that must stop.
    void CancelShooting();
    void BeginShooting(float waitToShootTime);
    void KnockBackToAttack();
    void KnockBackToShooting();
    void PlayerDied();

    Engine::Routine LoopAttack(float waitTime);
    Engine::Routine AttackCooldown();
    Engine::Routine LoopShoot(float waitTime);
    Engine::Routine ShootCooldown();

private:
    Engine::WaitForSeconds Wait(double seconds) const;
    void SetAttackRoutine(Engine::Routine routine);
    void SetShootRoutine(Engine::Routine routine);
    void Sound(const char* eventName);
    void StopHover();
    void PlayIdle(bool crossFade);
    bool IsMelee() const;
    bool PlayerIsDead() const;

    Engine::RunState<bool> isAttacking;
    Engine::RunState<bool> isShooting;
    Engine::RunState<bool> canDamage;
    Engine::RoutineSlot attackRoutine;
    Engine::RoutineSlot shootRoutine;
    Engine::Subscription playerDiedSubscription;
    Engine::Subscription towerDiedSubscription;
    Engine::Subscription gameEndingSubscription;
};

}  // namespace Orthelle::QX
