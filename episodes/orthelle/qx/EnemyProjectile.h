#pragma once
// A shooter's pooled shot. It leaves its shooter (its pool's members wait as the shooter's children),
// flies straight at the player's head or the tower's ranged target, and damages the player's body or
// the tower; the shield or a bracer can deflect it once, faster, into a killing shot against other
// enemies. It goes back to its shooter and pool on the first hit or after 12 seconds. A shot whose
// shooter or pool is gone (an intro shooter is destroyed, not pooled) is destroyed with it.
#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/orthelle/EnemyTarget.h"
#include "episodes/orthelle/qx/EnemyHaptics.h"

namespace QuorvexVR::Application::Pools {
class PoolMember;
}

namespace Orthelle::QX {

class PlayerHealth;
class TowerHealth;
class QXEnemyManager;

class EnemyProjectile : public Engine::Component {
public:
    static constexpr float Lifetime = 12.0f;
    static constexpr int DeflectedDamage = 100000;
    static constexpr float DeflectedKnockForce = 15.0f;

    EnemyProjectile() = default;

    Engine::Ref<Engine::Timeline> Timeline;
    Engine::Ref<Common::Scripts::Audio::SoundCueEvent> soundCueEvent;
    Engine::Ref<PlayerHealth> playerHealth;
    Engine::Ref<TowerHealth> towerHealth;
    Engine::Ref<QXEnemyManager> qxEnemyManagerRef;
    Engine::Ref<Engine::GameObject> enemyParent;
    Engine::Ref<Engine::GameObject> headset;
    Engine::Ref<Engine::GameObject> towerRangedTarget;
    Engine::Ref<Engine::GameObject> target;
    Engine::Vector3 initForward{0.0f, 0.0f, 1.0f};
    Engine::Vector3 startPosition{0.0f};
    Engine::Vector3 PlayerTargetOffset{0.0f, 0.3f, 0.0f};
    Engine::Vector3 deflectionDirection{0.0f};
    Engine::Vector3 travelDirection{0.0f, 0.0f, 1.0f};
    float deflectWeight = 1.0f;
    Engine::Ref<QuorvexVR::Application::Pools::PoolMember> PoolMember;
    EnemyHaptics haptics;
    int damage = 10;
    float moveSpeed = 0.5f;
    bool hitShield = false;
    bool deflected = false;
    EnemyTarget currentTarget = EnemyTarget::Player;

    void OnActivate() override;
    void OnDeactivate() override;
    void Tick() override;
    void OnVolumeEnter(Engine::Collider& col) override;

    void DespawnProjectile();
    Engine::Routine DelayedDespawnProjectile(float waitTime);

private:
    void Sound(const char* eventName);
    void Deflect(const Engine::Vector3& direction);
    void SpawnEffect(bool deflection, const Engine::Quaternion& rotation);
    // The shooter or the pool this shot belongs to is gone: nothing can take it back.
    bool Orphaned() const;

    Engine::RunState<bool> hadParent;
};

}  // namespace Orthelle::QX
