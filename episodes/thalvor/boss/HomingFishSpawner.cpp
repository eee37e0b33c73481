/*
 * Turns a difficulty number into a swarm of pooled fish and takes each fish back when it dies. A
 * spawn picks a table entry, draws a count, fills each fish's fields and then calls its init, so
 * the fish starts from finished values. Launch and burst effects share one path that places a
 * pooled effect and starts a timed routine to return it.
 */
#include "episodes/thalvor/boss/HomingFishSpawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "episodes/thalvor/boss/BossMovement.h"
#include "episodes/thalvor/boss/HomingFishControl.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Thalvor::Boss {

namespace Pools = QuorvexVR::Application::Pools;
using Engine::Quaternion;
using Engine::Vector3;

void HomingFishSpawner::init() {
    // What the scene set stands when the boss movement has none yet (its own creation may come later).
    const BossMovement* movement = bossMovement.Get();
    // Without a boss movement the directly assigned references stay, and each one is replaced only
    // when the movement holds its own.
    if (!movement) return;
    if (movement->levelController) levelController = movement->levelController;
    if (movement->playerControl) playerController = movement->playerControl;
}

void HomingFishSpawner::spawn(int diff) {
    // The clamp below needs an upper bound of at least 0, and an empty table would make it -1.
    if (spawningValues.empty()) return;
    // The count can run one past the last entry: the volley's animation event comes after the hit.
    currentDifficulty = std::clamp(diff, 0, static_cast<int>(spawningValues.size()) - 1);
    const SpawningValues& v = spawningValues[static_cast<std::size_t>(currentDifficulty)];
    // The fraction is cut off, so a range of 1 to 3 gives one or two fish and 3 only if the draw
    // lands exactly on the upper end.
    const int drawn = Engine::Mathf::TruncateToInt(Engine::Random::Range(v.spawnAmountMinMax.x, v.spawnAmountMinMax.y));
    currentSwarm.size = std::clamp(drawn, 0, static_cast<int>(spawnedIdleLocations.size()));
    const Vector3 from = GetTransform().Position();
    Pools::Pool* pool = homingFishPool.Get();
    float sum = 0.0f;
    for (int i = 0; pool && i < currentSwarm.size; ++i) {
        Engine::GameObject* object = pool->Spawn(from, Engine::Quat::Identity());
        // Every fish is out: the rest of the swarm stays home.
        if (!object) break;
        HomingFishControl* fish = object->GetComponent<HomingFishControl>();
        if (!fish) {
            if (Pools::PoolMember* member = object->GetComponent<Pools::PoolMember>()) pool->DeSpawn(*member);
            continue;
        }
        fish->spawner.Reset(this);
        fish->bossMovement = bossMovement;
        // Waits add up along the swarm: draws of 2.5 and 3 seconds make the fish wait 2.5 and 5.5
        // seconds.
        sum += Engine::Random::Range(v.idleTimeRange.x, v.idleTimeRange.y);
        fish->idleTimer = sum;
        fish->idleLocation = spawnedIdleLocations[static_cast<std::size_t>(i)];
        fish->aimingTimer = Engine::Random::Range(v.aimDurationRange.x, v.aimDurationRange.y);
        fish->init();
    }
    SpawnEffect(spawnFXPool.Get(), from, Engine::Quat::Identity());
    if (const Engine::GameObject* bubbles = bubbleFXLocation.Get())
        SpawnEffect(bubbleFXPool.Get(), bubbles->GetTransform().Position(), bubbles->GetTransform().Rotation());
}

void HomingFishSpawner::FishKilled(HomingFishControl& fish) {
    // The burst is placed first, while the fish still stands where it died.
    SpawnEffect(explosionFXPool.Get(), fish.GetTransform().Position(), Engine::Quat::Identity());
    Pools::Pool* pool = homingFishPool.Get();
    Pools::PoolMember* member = fish.GetComponent<Pools::PoolMember>();
    if (pool && member) pool->DeSpawn(*member);
}

void HomingFishSpawner::SpawnEffect(Pools::Pool* pool, const Vector3& position, const Quaternion& rotation) {
    if (!pool) return;
    Engine::GameObject* effect = pool->Spawn(position, rotation);
    if (!effect) return;
    if (Pools::PoolMember* member = effect->GetComponent<Pools::PoolMember>())
        StartRoutine(DeSpawnPoolMember(pool, member, EffectSeconds));
}

Engine::Routine HomingFishSpawner::DeSpawnPoolMember(Engine::Handle<Pools::Pool> pool, Engine::Handle<Pools::PoolMember> member,
                                                     float t) {
    // Pool and member are held by handle and looked up again after the wait, since either may be
    // gone by then.
    co_await Engine::WaitForSeconds{t, timeline.Get()};
    if (Pools::Pool* owner = pool.Get())
        if (Pools::PoolMember* returning = member.Get()) owner->DeSpawn(*returning);
}

}  // namespace Thalvor::Boss
