/*
 * Each wave runs as a chain: startNextWave waits, setDifficulty raises the settings when one is
 * due, and setSpawnPoint names points through `spawnEnemy` and starts the turn count. The chain
 * closes in updateEnemyCount, which is driven by the enemy list reports and schedules
 * startNextWave again. The turn count and the enemy list together decide when a wave is over.
 */
#include "episodes/orthelle/qx/SpawnManager.h"

#include <algorithm>

#include "common/HelperClass.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "episodes/orthelle/ScoreTypes.h"
#include "episodes/orthelle/qx/QXEnemyManager.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/ScoreManager.h"

namespace Orthelle::QX {

void SpawnManager::OnActivate() {
    enemiesSubscription = QXManager::EnemiesUpdated.In(GetWorld()).Subscribe(
        Engine::Delegate<const QXManager::EnemyList&>::Bind<&SpawnManager::updateEnemyCount>(this));
    endingSubscription = QXManager::GameEnding.In(GetWorld()).Subscribe(Engine::Delegate<>::Bind<&SpawnManager::GameIsEnding>(this));
}

// The subscriptions hold delegates bound to this object, so they last only while it is active.
void SpawnManager::OnDeactivate() {
    enemiesSubscription.Reset();
    endingSubscription.Reset();
}

void SpawnManager::OnBegin() {
    timeline.Reset(GetComponent<Engine::Timeline>());
    if (!timeline) Engine::Log::ErrorFormat("Missing timeline on {0}", GetGameObject().Name());
    scoreManagerRef.Reset(ScoreManager::Instance());
    qxEnemyManagerRef.Reset(QXEnemyManager::Instance());
}

Engine::WaitForSeconds SpawnManager::Wait(double seconds) const { return Engine::WaitForSeconds{seconds, timeline.Get()}; }

void SpawnManager::beginSpawning() { spawnRoutine = StartRoutine(startNextWave(firstSpawnDelay)); }

Engine::Routine SpawnManager::startNextWave(float waitTime) {
    co_await Wait(waitTime);
    if (GameEnding) co_return;
    if (printWaveInfo) Engine::Log::InfoFormat("Wave {0} starting.", waveNumber);
    setDifficulty();
}

void SpawnManager::setDifficulty() {
    if (GameEnding) return;
    // With an interval of 3 the rise comes at waves 3, 6, 9 and so on. Zero turns it off, and the
    // test for it must come first because a remainder by zero is undefined.
    if (waveDifficultyInterval != 0 && waveNumber % waveDifficultyInterval == 0) {
        // From 8.0 with 0.5 taken off each time, the tenth rise reaches the floor of 3.0 and later
        // ones leave it there.
        spawnInterval = Engine::Mathf::Clamp(spawnInterval - spawnIntervalDecrease, 3.0f, 10.0f);
        spawnsPerWave += spawnsPerWaveIncrease;
        difficultyMultiplier += difficultyMultiplierAmount;
        multiSpawn = Engine::Mathf::Clamp(multiSpawn + multiSpawnIncrease, 1, static_cast<int>(spawnPoints.size()));
        if (QXEnemyManager* enemies = qxEnemyManagerRef.Get()) enemies->updateDifficulty(difficultyMultiplier);
        if (printWaveInfo) {
            Engine::Log::Info("Difficulty Increased.");
            Engine::Log::InfoFormat("Shorter spawn interval: {0}", spawnInterval);
            Engine::Log::InfoFormat("Number of Spawns per Wave: {0}", spawnsPerWave);
        }
    }
    setSpawnPoint();
}

void SpawnManager::setSpawnPoint() {
    if (GameEnding) return;
    if (spawnPoints.size() > 1) {
        // Shuffling the list itself and taking its first entries gives a random choice in which no
        // entry is named twice.
        HelperClass::Shuffle(spawnPoints);
        // A negative multiSpawn would turn into a huge unsigned number, so it is raised to zero
        // before the conversion; the size then bounds the index.
        const std::size_t named = std::min(spawnPoints.size(), static_cast<std::size_t>(std::max(multiSpawn, 0)));
        for (std::size_t i = 0; i < named; ++i) RaiseSpawn(spawnPoints[i]);
    } else if (spawnPoints.size() == 1) {
        RaiseSpawn(spawnPoints.front());
    }
    // Only one count may advance currentSpawnsPerWave, so the old one stops before the new one
    // starts.
    countRoutine.Stop();
    countRoutine = StartRoutine(trackCurrentSpawnCount());
    spawnRoutine = countRoutine;
}

Engine::Routine SpawnManager::trackCurrentSpawnCount() {
    while (currentSpawnsPerWave < spawnsPerWave) {
        // Counted before the wait, so with 3 turns the total is reached after two intervals and
        // the wave can be cleared during the third.
        ++currentSpawnsPerWave;
        co_await Wait(spawnInterval);
    }
}

void SpawnManager::RaiseSpawn(const Engine::Handle<Engine::GameObject>& point) {
    if (Engine::GameObject* object = point.Get()) spawnEnemy.In(GetWorld()).Raise(&object->GetTransform());
}

void SpawnManager::addSpawn(Engine::Transform* spawn) {
    if (spawn) spawnPoints.emplace_back(&spawn->GetGameObject());
}

void SpawnManager::removeSpawn(Engine::Transform* spawn) {
    if (!spawn) return;
    const auto found = std::find_if(spawnPoints.begin(), spawnPoints.end(),
                                    [&](const auto& h) { return h.Get() == &spawn->GetGameObject(); });
    if (found != spawnPoints.end()) spawnPoints.erase(found);
}

void SpawnManager::updateEnemyCount(const std::vector<Engine::Handle<Engine::GameObject>>& enemies) {
    spawnedEnemies.assign(enemies.begin(), enemies.end());
    // A clear needs both an empty list and a finished count; an empty list between two turns does
    // not end the wave.
    if (!enemies.empty() || currentSpawnsPerWave != spawnsPerWave) return;
    countRoutine.Stop();
    if (ScoreManager* score = scoreManagerRef.Get()) score->updateScore(ScoreTypes::waveClear);
    ++waveNumber;
    // Points join or leave spawnPoints in answer to this number, ahead of the delayed start of the
    // next wave.
    newWave.In(GetWorld()).Raise(waveNumber);
    currentSpawnsPerWave = 0;
    if (GameEnding) return;
    if (GetGameObject().ActiveInHierarchy()) spawnRoutine = StartRoutine(startNextWave(timeUntilNextWave));
}

// Stops no routine: a wave start that is still waiting sees the flag when it wakes and returns.
void SpawnManager::GameIsEnding() { GameEnding = true; }

}  // namespace Orthelle::QX
