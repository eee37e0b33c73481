#pragma once
// Spawns pooled enemies in waves at the waypoints the player has recently passed: the first wave a
// while after the scene starts the cycle, then one every interval, never more alive than the limit.
#include <memory>
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Timeline;
class GameObject;
}  // namespace Engine

namespace QuorvexVR::Application::Pools {
class Pool;
}

namespace Kestamir {

class KestamirGameManager;

class KT_SpawnManager : public Common::Singleton<KT_SpawnManager> {
public:
    using SpawnPoints = std::vector<Engine::Handle<Engine::GameObject>>;

    // Scene settings.
    Engine::Ref<QuorvexVR::Application::Pools::Pool> enemyPool;
    Engine::Ref<KestamirGameManager> kestamirGameManager;
    float initWaitToSpawn = 1.0f;
    float spawnInterval = 8.0f;
    int maxCurrentEnemies = 5;
    int multiSpawn = 3;

    int killedEnemies = 0;
    int currentNumEnemies = 0;
    int spawnLoopAmt = 0;

    const SpawnPoints& PossibleSpawnPoints() const;
    void SetPossibleSpawnPoints(std::shared_ptr<SpawnPoints> value) { possibleSpawnPoints = std::move(value); }

    void OnBegin() override;
    void BeginSpawns();
    void setSpawnPoint();
    void increaseNumEnemies() { ++currentNumEnemies; }
    void decreaseNumEnemies() {
        --currentNumEnemies;
        ++killedEnemies;
    }

private:
    Engine::Routine SpawnCycle();
    double StepDelta() const;

    std::shared_ptr<SpawnPoints> possibleSpawnPoints;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
};

}  // namespace Kestamir
