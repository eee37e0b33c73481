#pragma once
// Runs the arena's waves: after a delay a wave starts, the difficulty rises every few waves, the wave
// names some of the active spawn points (which then perform their spawn turns) and counts its own turns
// on this manager's clock; once the count is complete and no enemy is left the wave is cleared, scored
// and announced through `newWave`, and the next one is scheduled. One per arena scene, on the manager
// object; reached through Instance(). Nothing further starts once the match is ending.
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/core/WorldLocal.h"
#include "engine/timecontrol/Timeline.h"

namespace QuorvexVR::Application::Pools {
class Pool;
}

namespace Orthelle::QX {

class QXEnemyManager;
class ScoreManager;

class SpawnManager : public Common::Singleton<SpawnManager> {
public:
    // A wave names a spawn point; every point hears it and acts only for its own transform.
    static inline const Engine::WorldLocal<Engine::Event<Engine::Transform*>> spawnEnemy;
    // A wave was cleared; the argument is the new wave number.
    static inline const Engine::WorldLocal<Engine::Event<int>> newWave;

    Engine::Handle<Engine::Timeline> timeline;
    // The spawn points active in the current wave, filled by the points themselves.
    std::vector<Engine::Handle<Engine::GameObject>> spawnPoints;
    // The living-enemy list as last reported.
    std::vector<Engine::Handle<Engine::GameObject>> spawnedEnemies;
    Engine::Handle<QuorvexVR::Application::Pools::Pool> MeleeEnemyPool;
    Engine::Handle<QuorvexVR::Application::Pools::Pool> ShooterEnemyPool;
    Engine::Handle<Engine::GameObject> MeleeEnemy;
    Engine::Handle<Engine::GameObject> ShooterEnemy;
    Engine::Handle<QuorvexVR::Application::Pools::Pool> orthellePunchFXPool;

    float difficultyMultiplierAmount = 0.25f;
    int waveDifficultyInterval = 3;
    float spawnInterval = 8.0f;
    float spawnIntervalDecrease = 0.5f;
    float spawnIntervalRecheck = 2.0f;
    float spawnIntervalVariation = 0.5f;
    int spawnsPerWave = 3;
    int spawnsPerWaveIncrease = 1;
    int currentSpawnsPerWave = 0;
    int multiSpawn = 1;
    int multiSpawnIncrease = 1;
    float timeUntilNextWave = 5.0f;
    float spawnerPlayerDistance = 5.0f;
    float firstSpawnDelay = 1.5f;
    int maxAllowedEnemies = 10;
    Engine::Handle<ScoreManager> scoreManagerRef;
    Engine::Handle<QXEnemyManager> qxEnemyManagerRef;
    bool printWaveInfo = false;
    // The last wave routine started; kept, never used to stop one.
    Engine::RoutineHandle spawnRoutine;
    bool GameEnding = false;

    int WaveNumber() const { return waveNumber; }
    float DifficultyMultiplier() const { return difficultyMultiplier; }
    float SpawnInterval() const { return spawnInterval; }
    int SpawnsPerWave() const { return spawnsPerWave; }
    QuorvexVR::Application::Pools::Pool* OrthellePunchFXPool() const { return orthellePunchFXPool.Get(); }

    void OnActivate() override;
    void OnDeactivate() override;
    void OnBegin() override;

    void beginSpawning();
    // Waits `waitTime` seconds on the manager's timeline, then starts the wave (unless the match is
    // ending).
    Engine::Routine startNextWave(float waitTime);
    void setDifficulty();
    void setSpawnPoint();
    Engine::Routine trackCurrentSpawnCount();
    void addSpawn(Engine::Transform* spawn);
    void removeSpawn(Engine::Transform* spawn);
    void updateEnemyCount(const std::vector<Engine::Handle<Engine::GameObject>>& enemies);
    void GameIsEnding();

private:
    Engine::WaitForSeconds Wait(double seconds) const;
    void RaiseSpawn(const Engine::Handle<Engine::GameObject>& point);

    // The count of the running wave. It ends with its wave: left running past a clear it would count
    // the next wave's turns before that wave has started.
    Engine::RoutineHandle countRoutine;
    int waveNumber = 1;
    float difficultyMultiplier = 1.0f;
    Engine::Subscription enemiesSubscription;
    Engine::Subscription endingSubscription;
};

}  // namespace Orthelle::QX
