#pragma once
// An arena enemy's health: it registers the enemy with the living-enemy list while active, reacts to
// each blow by its damage type, and on death scores the kill, plays the dissolve and returns the enemy
// to its pool (an intro enemy, which is a scene object, is destroyed instead). The health is fixed when
// the object first starts and kept for all its lives.
#include <vector>

#include "common/DissolveEnemy.h"
#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/TextMesh.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/orthelle/DamageType.h"

namespace QuorvexVR::Application::Pools {
class Pool;
class PoolMember;
}  // namespace QuorvexVR::Application::Pools

namespace Orthelle {
class EnemyAudioControl;
}
namespace Orthelle::Prototype {
class EnemyInitializer;
}

namespace Orthelle::QX {

class EnemyAttack;
class EnemyMove;
class QXManager;
class ScoreManager;
class QXEnemyManager;
class SpawnManager;

class EnemyHealth : public Engine::Component {
public:
    EnemyHealth() = default;

    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<Common::Scripts::Audio::SoundCueEvent> soundCueEvent;
    Engine::Ref<EnemyAudioControl> enemyAudioControl;
    Engine::Ref<EnemyMove> enemyMove;
    Engine::Ref<EnemyAttack> enemyAttack;
    Engine::Ref<Prototype::EnemyInitializer> enemyInit;
    Engine::Ref<Engine::TextMesh> healthDisplay;
    Engine::Ref<QXManager> qxManagerRef;
    Engine::Ref<ScoreManager> scoreManagerRef;
    Engine::Ref<QXEnemyManager> qxEnemyManagerRef;
    Engine::Ref<SpawnManager> spawnManagerRef;
    // Scene content.
    Engine::Ref<Common::DissolveEnemy> DeathFXScript;
    Engine::Ref<Engine::GameObject> DeathFXMesh;
    Engine::Ref<Engine::GameObject> DeathFXParticles;
    Engine::Ref<QuorvexVR::Application::Pools::PoolMember> PoolMember;
    Engine::Ref<Engine::GameObject> HitFxPos;
    Engine::Ref<Engine::GameObject> RootBone;

    int maxHealth = 50;
    int CurrentHealth = 0;
    Engine::Ref<QuorvexVR::Application::Pools::Pool> orthellePunchFXPool;
    Engine::RoutineHandle healthRoutine;
    // Projectiles a dying shooter takes back to their pool (the scene may fill it).
    std::vector<Engine::Ref<Engine::GameObject>> childProjectiles;

    bool Dying() const { return dying; }
    bool DyingFromBoosh() const { return dyingFromBoosh; }
    void SetDyingFromBoosh(bool value) { dyingFromBoosh = value; }
    bool DyingFromPunch() const { return dyingFromPunch; }
    void SetDyingFromPunch(bool value) { dyingFromPunch = value; }

    void OnActivate() override;
    void OnDeactivate() override;
    void OnBegin() override;

    void TakeDamage(int amount, DamageType dmgType);
    Engine::Routine BeginDeath(float waitTime);
    Engine::Routine Die();

private:
    Engine::WaitForSeconds Wait(double seconds) const;
    void ShowHealth();
    void Sound(const char* eventName);
    void HitEffect();
    void EffectsOff();

    Engine::RunState<bool> dying;
    Engine::RunState<bool> dyingFromBoosh;
    Engine::RunState<bool> dyingFromPunch;
};

}  // namespace Orthelle::QX
