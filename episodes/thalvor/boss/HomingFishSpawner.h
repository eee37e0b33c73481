#pragma once
// Launches the boss's rocket-fish volleys: a swarm of pooled fish set off from the spawner's place,
// each gathering at its own idle point and launching some seconds after the one before it, with a
// launch and a bubble effect at the spawner. A dead fish's burst effect is placed here too.
//
// A swarm is never larger than the idle points it can gather at, and a pool with every fish out
// leaves the rest of the swarm out rather than handing a fish to two flights.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"

namespace QuorvexVR::Application::Pools {
class Pool;
class PoolMember;
}  // namespace QuorvexVR::Application::Pools

namespace Thalvor::Environment {
class LevelController;
}
namespace Thalvor::Player {
class PlayerControl;
}

namespace Thalvor::Boss {

class BossMovement;
class HomingFishControl;

class HomingFishSpawner : public Engine::Component {
public:
    // Seconds an effect of a launch or a burst stays out of its pool.
    static constexpr float EffectSeconds = 2.0f;

    // One entry per difficulty: the number of weak points already destroyed in phase 2.
    struct SpawningValues {
        Engine::Vector2 spawnAmountMinMax{1.0f, 6.0f};
        Engine::Vector2 idleTimeRange{2.0f, 5.0f};
        Engine::Vector2 startDistanceRange{10.0f, 12.0f};
        Engine::Vector2 aimDurationRange{2.0f, 3.0f};
    };
    struct fishSwarm {
        int size = 0;
        std::vector<Engine::Ref<HomingFishControl>> fish;
        Engine::Vector2 idleTimeRange{0.0f, 0.0f};
    };

    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<QuorvexVR::Application::Pools::Pool> homingFishPool;
    Engine::Ref<QuorvexVR::Application::Pools::Pool> spawnFXPool;
    Engine::Ref<QuorvexVR::Application::Pools::Pool> explosionFXPool;
    Engine::Ref<QuorvexVR::Application::Pools::Pool> bubbleFXPool;
    Engine::Ref<Engine::GameObject> bubbleFXLocation;
    std::vector<SpawningValues> spawningValues;
    int currentDifficulty = 0;
    fishSwarm currentSwarm;
    Engine::Ref<BossMovement> bossMovement;
    Engine::Ref<Environment::LevelController> levelController;
    Engine::Ref<Player::PlayerControl> playerController;
    std::vector<Engine::Ref<Engine::GameObject>> spawnedIdleLocations;

    void OnCreate() override { init(); }
    void init();
    // One swarm for `diff` destroyed weak points.
    void spawn(int diff);
    // The fish's burst, and the fish back to its pool.
    void FishKilled(HomingFishControl& fish);
    Engine::Routine DeSpawnPoolMember(Engine::Handle<QuorvexVR::Application::Pools::Pool> pool,
                                      Engine::Handle<QuorvexVR::Application::Pools::PoolMember> member, float t);

private:
    // One effect from `pool` at the placement, back in its pool after EffectSeconds; none when the
    // pool has none free.
    void SpawnEffect(QuorvexVR::Application::Pools::Pool* pool, const Engine::Vector3& position,
                     const Engine::Quaternion& rotation);
};

}  // namespace Thalvor::Boss
