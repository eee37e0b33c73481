#pragma once
// Sprays pooled objects (goo blobs, drifting projectiles) from a box around itself while its attack
// switch is on: a burst at once, then one after each random pause. A pool with nothing free ends the
// burst early.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"

namespace QuorvexVR::Application::Pools {
class Pool;
}

namespace Thalvor::Boss {

class BossProjectileSpawn : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> spawnObjects;
    Engine::Vector2 spawnFrequencyMinMax{1.0f, 1.0f};
    Engine::Vector2 spawnAmountMinMax{1.0f, 1.0f};
    Engine::Vector3 randomSpawnOffset{0.0f};
    Engine::Ref<QuorvexVR::Application::Pools::Pool> projectilePool;
    Engine::Ref<Engine::Timeline> timeline;
    float spawnTimeT = 0.0f;
    bool beginSpawning = false;

    void Tick() override;
    // One burst.
    void spawn();
};

}  // namespace Thalvor::Boss
