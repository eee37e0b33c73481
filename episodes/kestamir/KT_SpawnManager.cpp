/*
 * Spawns enemies from a pool in waves, one per spawn point, after an initial wait and then at
 * intervals. BeginSpawns starts the endless cycle, which measures time in the timeline's physics
 * steps; without a timeline no time passes.
 */
#include "episodes/kestamir/KT_SpawnManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/kestamir/KmirBranchingWaypoint.h"
#include "episodes/kestamir/KmirWaypointFollower.h"
#include "framework/blocks/Pool.h"

namespace Kestamir {

const KT_SpawnManager::SpawnPoints& KT_SpawnManager::PossibleSpawnPoints() const {
    // Static, so the returned reference stays valid when no list is set.
    static const SpawnPoints none;
    return possibleSpawnPoints ? *possibleSpawnPoints : none;
}

void KT_SpawnManager::OnBegin() { timeline = GetComponent<Engine::Timeline>(); }

double KT_SpawnManager::StepDelta() const {
    const Engine::Timeline* line = timeline.Get();
    return line ? line->FixedDeltaTime() : 0.0;
}

void KT_SpawnManager::BeginSpawns() { StartRoutine(SpawnCycle()); }

Engine::Routine KT_SpawnManager::SpawnCycle() {
    double elapsed = 0.0;
    while (elapsed < initWaitToSpawn) {
        co_await Engine::NextPhysicsStep{};
        elapsed += StepDelta();
    }
    setSpawnPoint();
    elapsed = 0.0;
    for (;;) {
        co_await Engine::NextPhysicsStep{};
        elapsed += StepDelta();
        // The interval must be exceeded, not just reached: with an interval of 1 and a step of
        // 0.25, a wave comes on the fifth step.
        if (elapsed > spawnInterval) {
            elapsed = 0.0;
            setSpawnPoint();
        }
    }
}

void KT_SpawnManager::setSpawnPoint() {
    const SpawnPoints& points = PossibleSpawnPoints();
    if (points.empty()) return;
    // The shorter of the two decides: 3 points with multiSpawn 5 make a wave of 3.
    const int n = std::min(static_cast<int>(points.size()), multiSpawn);
    spawnLoopAmt = n;
    QuorvexVR::Application::Pools::Pool* pool = enemyPool.Get();
    // By index, read afresh: spawning runs activation hooks, which may change the list.
    for (int i = 0; i < n && i < static_cast<int>(points.size()); ++i) {
        // Tested for each point because every spawn raises the count: with 9 enemies out and a
        // limit of 10, a wave of 3 places one.
        if (currentNumEnemies >= maxCurrentEnemies) continue;
        Engine::GameObject* at = points[static_cast<std::size_t>(i)].Get();
        // An empty point is skipped and the wave goes on to the next.
        if (!pool || !at) continue;
        Engine::GameObject* enemy = pool->Spawn(at->GetTransform().Position(), Engine::Quat::Identity());
        // A pool with every member out hands out nothing: the wave ends there, and nothing is counted
        // that was not spawned.
        if (!enemy) return;
        if (KmirWaypointFollower* follower = enemy->GetComponent<KmirWaypointFollower>())
            follower->SpawnAt(at->GetComponent<KmirBranchingWaypoint>());
        ++currentNumEnemies;
    }
}

}  // namespace Kestamir
