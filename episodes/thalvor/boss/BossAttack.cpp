/*
 * Passes attack orders on to the spawners, called directly or by name. Goo and phase-three
 * projectiles are switched by setting beginSpawning on their spawners, while a fish swarm is a
 * single call made at once. An unbound spawner is skipped.
 */
#include "episodes/thalvor/boss/BossAttack.h"

#include "episodes/thalvor/boss/BossProjectileSpawn.h"
#include "episodes/thalvor/boss/HomingFishSpawner.h"

namespace Thalvor::Boss {

void BossAttack::spawnFish(int numHits) {
    if (HomingFishSpawner* spawner = fishSpawner.Get()) spawner->spawn(numHits);
}

void BossAttack::PhaseTwoGooProjectiles(bool spawnNow) {
    if (BossProjectileSpawn* spawner = phaseTwoGooSpawner.Get()) spawner->beginSpawning = spawnNow;
}

void BossAttack::PhaseThreeAttackProjectiles(bool spawnNow) {
    for (const Engine::Ref<BossProjectileSpawn>& ref : phaseThreeProjectileSpawners)
        if (BossProjectileSpawn* spawner = ref.Get()) spawner->beginSpawning = spawnNow;
}

bool BossAttack::CallNamed(std::string_view name) {
    if (name == "spawnGoo") {
        spawnGoo();
        return true;
    }
    return Component::CallNamed(name);
}

// Animation events and the scene's bindings carry the switches as 0 or 1.
bool BossAttack::CallNamedInt(std::string_view name, int argument) {
    // For spawnFish the argument is the hit count and is passed on unchanged; for the other names
    // any value but 0 means on.
    if (name == "spawnFish") spawnFish(argument);
    else if (name == "PhaseTwoGooProjectiles") PhaseTwoGooProjectiles(argument != 0);
    else if (name == "PhaseThreeAttackProjectiles") PhaseThreeAttackProjectiles(argument != 0);
    else if (name == "PhaseTwoAttackProjectiles") PhaseTwoAttackProjectiles(argument != 0);
    else return Component::CallNamedInt(name, argument);
    // Reached only when one of the names above matched; an unknown name has already gone to the
    // base class.
    return true;
}

}  // namespace Thalvor::Boss
