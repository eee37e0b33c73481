#pragma once
// Lays a row of pooled surge segments ahead of itself along world z, `distance` apart, and adds one
// more after the last whenever a segment despawns, so the row runs on ahead of whatever travels it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "framework/blocks/Pool.h"

namespace Common::FX {

class SurgePipePlacer : public Engine::Component {
public:
    SurgePipePlacer() = default;

    Engine::Ref<QuorvexVR::Application::Pools::Pool> segmentPool;
    std::int32_t segmentCount = 10;
    float distance = 6.0f;
    Engine::RunState<Engine::Transform*> rootPosition;
    Engine::RunState<Engine::Vector3> lastPosition{0.0f};
    Engine::RunState<Engine::Quaternion> defaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::RunState<std::int32_t> spawnCount;

    void OnBegin() override;
    // One more segment, `distance` beyond the last one placed.
    void SpawnNextSurge();

private:
    // Spawns one segment at `position`; false (with a log) when the pool gives none.
    bool SpawnAt(const Engine::Vector3& position);
    void SizePool();
};

}  // namespace Common::FX
