#pragma once
// A Skarnid's health: integer health that takes damage by type. At 0 it plays its death (animation,
// dissolve and material swaps, sound), reports the kill with the damage type and returns to its pool
// after `despawnTime`; while that wait runs it takes no damage. It is also what takes the enemy off
// the field when its path ends, reporting the escape when the enemy was escaping.
//
// Each life starts clear of the last: a death wait cut short by the pool (the path ended meanwhile)
// does not leave the next life immune.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "episodes/kestamir/DamageType.h"

namespace Engine {
class Animator;
class Timeline;
class TrailRenderer;
}  // namespace Engine

namespace QuorvexVR::Application::Pools {
class PoolMember;
}
namespace Common {
class DissolveEnemy;
class DissolveEnemyMaterial;
}  // namespace Common
namespace Common::FX {
class MaterialSwapOnEnable;
class MeshMaterialSwapOnEnable;
}  // namespace Common::FX

namespace Kestamir {

class KestamirGameManager;
class SkarnidAudioController;

class SkarnidHealth : public Engine::Component {
public:
    static constexpr const char* DeathTrigger = "deathTrigger";

    // Scene settings.
    Engine::Ref<KestamirGameManager> gameManager;
    int totalHealth = 0;
    int lowHealth = 20;
    float despawnTime = 1.0f;
    bool resetHealthOnEnable = false;
    Engine::Ref<SkarnidAudioController> audio;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Common::FX::MaterialSwapOnEnable> matSwapBody;
    Engine::Ref<Common::DissolveEnemy> dissolveBody;
    Engine::Ref<Common::FX::MeshMaterialSwapOnEnable> meshSwapGun;
    Engine::Ref<Common::DissolveEnemyMaterial> dissolveGun;
    Engine::Ref<Common::FX::MaterialSwapOnEnable> matSwapWings;
    Engine::Ref<Common::DissolveEnemy> dissolveWings;
    Engine::Ref<Engine::TrailRenderer> trail;

    KestamirGameManager* Manager() const { return gameManager.Get(); }
    void SetManager(KestamirGameManager* value) { gameManager.Reset(value); }
    int TotalHealth() const { return totalHealth; }
    int Health() const { return currentHealth; }
    bool HasDied() const { return hasDied; }
    bool Dying() const { return despawnProcess.IsRunning(); }

    void OnCreate() override;
    void OnActivate() override;
    void PunchDamage(int damage) { CheckHealth(DamageType::Punching, damage); }
    void HeathVisionDamage(int damage) { CheckHealth(DamageType::HeatVision, damage); }
    void EnvironmentKill() { CheckHealth(DamageType::Environment, totalHealth); }
    void SpeedBoostDamage(int damage) { CheckHealth(DamageType::SpeedBoost, damage); }
    // Throws std::out_of_range naming "damageType" for a value outside the enumeration, after the
    // health has been reduced; the kill is not processed then.
    void CheckHealth(DamageType damageType, int damage);
    void OnHeatDamage();
    void OnDeath();
    void OnDespawn();
    void ActivateEscape(bool wasEscaping);

private:
    Engine::Routine Despawn();
    void SetEffects(bool on);
    void ReturnToPool();

    Engine::RunState<int> currentHealth;
    Engine::RunState<bool> hasDied;
    Engine::RunState<bool> lowHealthEventFired;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timelineComponent;
    Engine::RunState<Engine::Handle<QuorvexVR::Application::Pools::PoolMember>> poolMemberComponent;
    Engine::RoutineHandle despawnProcess;
};

}  // namespace Kestamir
