/*
 * Keeps the end of a row of pooled segments in lastPosition and extends it one step at a time.
 * OnBegin sizes the pool, then lays the first segments from its own position; later calls to
 * SpawnNextSurge continue from there. Both go through SpawnAt, the one place that takes from the
 * pool.
 */
#include "common/fx/SurgePipePlacer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Common::FX {

using QuorvexVR::Application::Pools::Pool;

void SurgePipePlacer::SizePool() {
    Pool* pool = segmentPool.Get();
    // A despawning segment places the next one before it goes back, so for a moment the whole row and
    // the new segment are out together.
    const std::int32_t needed = segmentCount + 1;
    if (!pool || pool->maxCount >= needed) return;
    // An initialized pool keeps its limit, so a short one is only reported.
    if (pool->IsInitialized()) {
        Engine::Log::WarningFormat("The segment pool on {0} holds {1}; the surge row on {2} needs {3}", pool->Name(),
                                   pool->maxCount, Name(), needed);
        return;
    }
    Engine::Log::InfoFormat("The segment pool on {0} grows from {1} to {2} to hold the surge row on {3}",
                            pool->Name(), pool->maxCount, needed, Name());
    pool->maxCount = needed;
}

void SurgePipePlacer::OnBegin() {
    rootPosition = &GetTransform();
    defaultRotation = rootPosition->Rotation();
    const Engine::Vector3 root = rootPosition->Position();
    // One step behind the root, so that if nothing gets placed, the next segment is still due at
    // the root itself.
    lastPosition = root - Engine::Vector3(0.0f, 0.0f, distance);
    if (!segmentPool) {
        Engine::Log::ErrorFormat("The surge row on {0} has no segment pool; it places nothing", Name());
        return;
    }
    SizePool();
    for (std::int32_t i = 0; i < segmentCount; ++i) {
        if (!SpawnAt(root + Engine::Vector3(0.0f, 0.0f, static_cast<float>(i) * distance))) return;
        // This is the last segment's index, not a count: ten segments leave it at 9, the last one
        // 54 units along z at the default distance.
        spawnCount = i;
    }
}

void SurgePipePlacer::SpawnNextSurge() {
    if (!segmentPool || !rootPosition) return;
    if (!SpawnAt(lastPosition + Engine::Vector3(0.0f, 0.0f, distance))) return;
    spawnCount += 1;
}

bool SurgePipePlacer::SpawnAt(const Engine::Vector3& position) {
    if (!segmentPool->Spawn(position, defaultRotation)) {
        Engine::Log::ErrorFormat("The segment pool on {0} has no segment left for the surge row on {1}",
                                 segmentPool->Name(), Name());
        return false;
    }
    // Moved only on success, so a failed spawn leaves no gap and the next call tries the same
    // spot.
    lastPosition = position;
    return true;
}

}  // namespace Common::FX
