#pragma once
// The boss's attack hub: the rocket-fish spawner, the goo and projectile spawners, the electrified
// tail and the goo nozzle, and the switches the boss behaviour and the scene's bindings (animation
// events among them, by name) throw on them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace Thalvor::Boss {

class BossProjectileSpawn;
class HomingFishSpawner;

class BossAttack : public Engine::Component {
public:
    std::vector<Engine::Ref<BossProjectileSpawn>> phaseTwoProjectileSpawners;
    Engine::Ref<BossProjectileSpawn> phaseTwoGooSpawner;
    Engine::Ref<Engine::ParticleSystem> tailElectricity;
    Engine::Ref<HomingFishSpawner> fishSpawner;
    Engine::Ref<Engine::GameObject> gooPivot;
    std::vector<Engine::Ref<BossProjectileSpawn>> phaseThreeProjectileSpawners;
    float spawnFishInterval = 10.0f;
    float spawnGooInterval = 5.0f;

    // A rocket-fish swarm for `numHits` destroyed weak points.
    void spawnFish(int numHits);
    void PhaseTwoGooProjectiles(bool spawnNow);
    void PhaseThreeAttackProjectiles(bool spawnNow);
    void spawnGoo() {}
    void PhaseTwoAttackProjectiles(bool) {}

    bool CallNamed(std::string_view name) override;
    bool CallNamedInt(std::string_view name, int argument) override;
};

}  // namespace Thalvor::Boss
