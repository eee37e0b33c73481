#pragma once
// Decides which enemy fires at the player and when, and keeps the drones topped up. Shooters list
// themselves while active. Every shot cycle the director picks one near the player, by preference
// inside a central window of the view (every so many cycles one outside it), and orders its attack;
// the same shooter never fires twice running. While fewer shooters than a threshold are listed it
// starts new drones or drone groups. The level script and the difficulty events tune it.
#include <string_view>
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/blocks/Pool.h"

namespace Engine {
class GameObject;
class Timeline;
}  // namespace Engine

namespace Halvek {

class HalvekGameplayManager;

class ShotController : public Common::Singleton<ShotController> {
public:
    using ObjectList = std::vector<Engine::Handle<Engine::GameObject>>;

    // Written every frame: the shooters listed.
    int enemiesTotal = 0;
    // Scene settings, with the game's defaults.
    float range = 5.0f;
    float shotDelay = 3.0f;
    int OffscnShotEvery = 15;
    ObjectList enemyShooterList;
    int shotsMadeOnscn = 0;
    // Shooters at which spawning stops (plus maxMod); at 0 nothing is ever spawned.
    int enemyMax = 0;
    int hardEnemyLimit = 3;
    bool cannotGenerateEnemies = false;
    // Stops the timed spawners; nothing here sets it.
    bool switchedOff = false;
    bool killAllDrones = false;
    bool allKilled = false;
    bool canForceFromOffscreen = false;
    bool dronesCanShoot = true;
    bool alwaysAimForPlayer = false;
    int spawnIfLessThan = 8;
    float timeBetweenSpawns = 0.7f;
    bool shouldWatchForLessThan = true;
    bool canShootFromOffscreen = false;
    ObjectList enemiesInRange;
    ObjectList enemyShooterListInView;
    ObjectList enemyShooterListOutView;
    // Group numbers of the swarm manager to spawn from.
    std::vector<int> droneSpawnerList;
    Engine::Handle<Engine::GameObject> justShot;
    bool nextShotCounting = false;
    bool droneTimerCounting = false;
    bool manualSpawnTimerActive = false;
    Engine::Handle<Engine::GameObject> currentShooter;
    bool canResetShooter = false;
    // The view window, in viewport units; the lower bound is also the least depth in front.
    float minValue = 0.3f;
    float maxValue = 0.7f;
    // Difficulty offsets.
    float shotMod = 0.0f;
    int maxMod = 0;
    float rangeMod = 0.0f;
    int lessThanMod = 0;
    float betweenMod = 0.0f;
    Engine::Handle<QuorvexVR::Application::Pools::Pool> currentDronePool;
    bool useFlocking = false;
    bool useExtraDrones = false;

    // Listing by the shooters: added once, removed from every list.
    void AddShooter(Engine::GameObject& shooter);
    void RemoveShooter(Engine::GameObject& shooter);
    static bool Lists(const ObjectList& list, const Engine::GameObject& object);

    // Scene-bound settings.
    void EnableDroneLimit(bool state) { shouldWatchForLessThan = state; }
    void SpawnAboveThreshold(int limit) { spawnIfLessThan = limit; }
    void AddToSpawnerPool(int spawner) { droneSpawnerList.push_back(spawner); }
    void ClearSpawnerPool() { droneSpawnerList.clear(); }
    void SpawnManualFromPool();
    void SetExtraDrones(bool use) { useExtraDrones = use; }
    void ModeChange(int thisMode);
    void EnableDroneShooting(bool state) { dronesCanShoot = state; }
    void DroneLimitSet(int limit) { enemyMax = limit; }
    void ShotDelaySet(float shotDelayTime) { shotDelay = shotDelayTime; }
    void ActivateDrone();

    void ResetJustShot();
    void DoShot();
    void DoManualSpawn();

    void OnBegin() override;
    void Tick() override;
    bool CallNamed(std::string_view name) override;
    bool CallNamedWith(std::string_view name, const Engine::NamedCallArguments& arguments) override;

private:
    Engine::Routine ShotCycle();
    Engine::Routine SpawnRoutine();
    // A member of `list` drawn uniformly into currentShooter.
    void Pick(const ObjectList& list);

    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<HalvekGameplayManager> halvekGameplaymanagerRef;
};

}  // namespace Halvek
