/*
 * Counts down a pause in Tick and then has spawn place a random number of pooled objects around
 * this one. The timer starts at 0, so the first burst comes on the first Tick after beginSpawning
 * is set.
 */
#include "episodes/thalvor/boss/BossProjectileSpawn.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "episodes/thalvor/boss/GooBlob.h"
#include "framework/blocks/Pool.h"

namespace Thalvor::Boss {

using Engine::Random;

void BossProjectileSpawn::Tick() {
    if (!beginSpawning) return;
    if (spawnTimeT > 0.0f) {
        const float deltaTime = timeline ? static_cast<float>(timeline->DeltaTime()) : 0.0f;
        // The Tick that reaches 0 still returns; the burst follows on the next one. Without a
        // timeline the pause does not shorten.
        spawnTimeT = std::max(spawnTimeT - deltaTime, 0.0f);
        return;
    }
    spawnTimeT = Random::Range(spawnFrequencyMinMax.x, spawnFrequencyMinMax.y);
    spawn();
}

void BossProjectileSpawn::spawn() {
    // The fraction is dropped: a draw of 3.9 gives 3 objects, and one below 1 gives none.
    const int n = Engine::Mathf::TruncateToInt(Random::Range(spawnAmountMinMax.x, spawnAmountMinMax.y));
    QuorvexVR::Application::Pools::Pool* pool = projectilePool.Get();
    if (n <= 0 || !pool) return;
    const Engine::Vector3 centre = GetTransform().Position();
    const Engine::Vector3& box = randomSpawnOffset;
    for (int i = 0; i < n; ++i) {
        const float x = Random::Range(-box.x, box.x);
        const float y = Random::Range(-box.y, box.y);
        const float z = Random::Range(-box.z, box.z);
        Engine::GameObject* object = pool->Spawn(centre + Engine::Vector3(x, y, z), Engine::Quat::Identity());
        // Every copy is out: the rest of the burst stays home.
        if (!object) break;
        // The blob returns itself to this pool when its particles end, so it has to know it.
        if (GooBlob* blob = object->GetComponent<GooBlob>()) blob->poolOwner.Reset(pool);
    }
}

}  // namespace Thalvor::Boss
