/*
 * Runs enemy fire and drone spawning from one per-frame Tick over the list of registered shooters.
 * Tick refreshes the counts and limits, keeps enemiesInRange up to date and starts two timed
 * routines. ShotCycle waits, has DoShot choose and order one attacker, then clears both counting
 * flags so that a later Tick can start the next cycle. SpawnRoutine waits, then starts drones
 * through the swarm manager or the hub's pool. The flags hold Tick back from starting a routine on
 * every frame, so they are set before the routine starts.
 */
#include "episodes/halvek/ShotController.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/DroneSwarmManager.h"
#include "episodes/halvek/HalvekEnemy.h"
#include "episodes/halvek/HalvekGameplayManager.h"

namespace Halvek {

namespace {

constexpr float ResetJustShotSeconds = 5.0f;

void Erase(ShotController::ObjectList& list, const Engine::GameObject& object) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& entry) { return entry.Get() == &object; }),
               list.end());
}

}  // namespace

bool ShotController::Lists(const ObjectList& list, const Engine::GameObject& object) {
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.Get() == &object; });
}

void ShotController::AddShooter(Engine::GameObject& shooter) {
    // A regenerating enemy never leaves the list, so its next life would list it twice.
    if (!Lists(enemyShooterList, shooter)) enemyShooterList.emplace_back(&shooter);
}

// Takes the shooter out of the derived lists too, so that DoShot cannot draw it from
// enemiesInRange before the next Tick. Entries are matched by address, so the object must still
// exist when this is called.
void ShotController::RemoveShooter(Engine::GameObject& shooter) {
    Erase(enemyShooterList, shooter);
    Erase(enemiesInRange, shooter);
    Erase(enemyShooterListInView, shooter);
    Erase(enemyShooterListOutView, shooter);
}

void ShotController::OnBegin() {
    halvekGameplaymanagerRef.Reset(HalvekGameplayManager::Instance());
    if (HalvekGameplayManager* hub = halvekGameplaymanagerRef.Get()) timeline.Reset(hub->GetTimeline());
}

void ShotController::Tick() {
    const int n = static_cast<int>(enemyShooterList.size());
    // A lone shooter that has fired equals justShot, and DoShot would go on refusing it. Five
    // seconds later ResetJustShot forgets it, so it may fire again. canResetShooter marks the call
    // as pending, so it is not queued again on each frame.
    if (n == 1 && !canResetShooter) {
        Invoke("ResetJustShot", ResetJustShotSeconds);
        canResetShooter = true;
    }
    allKilled = n == 0;
    // Either limit stops spawning: with enemyMax 6, maxMod 0 and hardEnemyLimit 3, the third
    // shooter already does. maxMod raises the first limit and leaves the hard one alone.
    cannotGenerateEnemies = n >= enemyMax + maxMod;
    if (n >= hardEnemyLimit) cannotGenerateEnemies = true;
    if (!nextShotCounting && n > 0) {
        nextShotCounting = true;
        StartRoutine(ShotCycle());
    }
    // Without a main camera the range list stays as it was. A shooter exactly at reach counts as
    // outside.
    if (const Engine::Camera* camera = GetWorld().MainCamera()) {
        const Engine::Vector3 head = camera->GetTransform().Position();
        const float reach = range + rangeMod;
        for (const auto& entry : enemyShooterList) {
            Engine::GameObject* shooter = entry.Get();
            if (!shooter) continue;
            const bool near = Engine::Vector::Distance(head, shooter->GetTransform().Position()) < reach;
            const bool listed = Lists(enemiesInRange, *shooter);
            if (near && !listed) enemiesInRange.push_back(entry);
            else if (!near && listed) Erase(enemiesInRange, *shooter);
        }
    }
    if (killAllDrones)
        if (DroneSwarmManager* swarm = DroneSwarmManager::Instance()) swarm->DestroyAll();
    // With the defaults 8 and 0, seven shooters start a run and eight do not. ShotCycle clears
    // droneTimerCounting, not the spawn itself, so at most one such run starts between the ends of
    // two shot cycles.
    if (shouldWatchForLessThan && n < spawnIfLessThan + lessThanMod && !droneSpawnerList.empty() && !droneTimerCounting) {
        droneTimerCounting = true;
        StartRoutine(SpawnRoutine());
    }
    enemiesTotal = n;
}

void ShotController::ResetJustShot() {
    justShot.Reset();
    currentShooter.Reset();
    canResetShooter = false;
}

// The default wait is 0 + 3 = 3 seconds. The flags are cleared whether or not anyone fired, so a
// refused shot costs another full wait.
Engine::Routine ShotController::ShotCycle() {
    co_await Engine::WaitForSeconds{shotMod + shotDelay, timeline.Get()};
    DoShot();
    nextShotCounting = false;
    droneTimerCounting = false;
}

// The list must not be empty; DoShot checks that before each call.
void ShotController::Pick(const ObjectList& list) { currentShooter = list[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))]; }

void ShotController::DoShot() {
    if (!dronesCanShoot) return;
    enemyShooterListInView.clear();
    enemyShooterListOutView.clear();
    if (const Engine::Camera* camera = GetWorld().MainCamera()) {
        for (const auto& entry : enemiesInRange) {
            const Engine::GameObject* shooter = entry.Get();
            if (!shooter) continue;
            const Engine::Vector3 view = camera->WorldToViewportPoint(shooter->GetTransform().Position());
            // With the bounds 0.3 and 0.7, a point at (0.5, 0.6) and depth 4 is in view, and one
            // at (0.5, 0.8) is not. A depth of 0.3 or less goes to the out-of-view list as well.
            const bool inView = view.z > minValue && view.x > minValue && view.x < maxValue && view.y > minValue &&
                                view.y < maxValue;
            (inView ? enemyShooterListInView : enemyShooterListOutView).push_back(entry);
        }
    }
    // Counts cycles that get this far, fired or not. With OffscnShotEvery at 15 and offscreen
    // shots allowed, the fifteenth draws from the out-of-view list; if that is empty, nobody new
    // is picked, even with shooters in view.
    ++shotsMadeOnscn;
    if (shotsMadeOnscn >= OffscnShotEvery && canShootFromOffscreen) {
        shotsMadeOnscn = 0;
        if (!enemyShooterListOutView.empty()) Pick(enemyShooterListOutView);
    } else if (!enemyShooterListInView.empty()) {
        Pick(enemyShooterListInView);
    } else if (!enemyShooterListOutView.empty() && canForceFromOffscreen) {
        Pick(enemyShooterListOutView);
    }
    Engine::GameObject* shooter = currentShooter.Get();
    HalvekEnemy* enemy = shooter ? shooter->GetComponent<HalvekEnemy>() : nullptr;
    const Engine::GameObject* root = enemy ? enemy->parentObject.Get() : nullptr;
    // When no branch picked, currentShooter still holds the earlier choice, and the comparison
    // with justShot stops it from firing twice running. A refused pick leaves justShot unchanged.
    if (!root || !root->ActiveInHierarchy() || currentShooter == justShot) return;
    justShot = currentShooter;
    enemy->ForceAttack();
}

// Requests made while the flag is set are dropped, not queued; SpawnRoutine clears it after its
// wait.
void ShotController::SpawnManualFromPool() {
    if (manualSpawnTimerActive) return;
    manualSpawnTimerActive = true;
    StartRoutine(SpawnRoutine());
}

Engine::Routine ShotController::SpawnRoutine() {
    co_await Engine::WaitForSeconds{betweenMod + timeBetweenSpawns, timeline.Get()};
    manualSpawnTimerActive = false;
    DoManualSpawn();
    if (useExtraDrones) {
        DoManualSpawn();
        DoManualSpawn();
    }
}

void ShotController::DoManualSpawn() {
    // An empty group list blocks single drones too, although ActivateDrone never reads it.
    // cannotGenerateEnemies is refreshed in Tick, so the three calls of one extra-drone run share
    // one verdict.
    if (droneSpawnerList.empty() || cannotGenerateEnemies) return;
    if (!useFlocking) {
        ActivateDrone();
        return;
    }
    if (DroneSwarmManager* swarm = DroneSwarmManager::Instance())
        swarm->ActivateGroup(droneSpawnerList[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(droneSpawnerList.size())))]);
}

// Spawns at the director's own position and rotation. The limits are checked in DoManualSpawn, so
// a direct call by name passes them by.
void ShotController::ActivateDrone() {
    HalvekGameplayManager* hub = HalvekGameplayManager::Instance();
    QuorvexVR::Application::Pools::Pool* pool = hub ? hub->DronePool.Get() : nullptr;
    currentDronePool.Reset(pool);
    if (pool) pool->Spawn(GetTransform().Position(), GetTransform().Rotation());
}

// Mode 2 makes the default shot wait 2.65 seconds, the reach 42 and the spawn threshold 12; mode 1
// makes the wait 4.5. Other numbers change nothing, and going from 2 to 1 replaces shotMod but
// keeps the other offsets.
void ShotController::ModeChange(int thisMode) {
    if (thisMode == 2) {
        shotMod = -0.35f;
        maxMod = 11;
        rangeMod = 37.0f;
        lessThanMod = 4;
        betweenMod = -2.25f;
    } else if (thisMode == 1) {
        shotMod = 1.5f;
        useExtraDrones = true;
    }
}

bool ShotController::CallNamed(std::string_view name) {
    // Tick passes this same name to Invoke, so the spelling must stay alike in both places.
    if (name == "ResetJustShot") ResetJustShot();
    else if (name == "SpawnManualFromPool") SpawnManualFromPool();
    else if (name == "ClearSpawnerPool") ClearSpawnerPool();
    else if (name == "ActivateDrone") ActivateDrone();
    else return Singleton::CallNamed(name);
    return true;
}

// Each name reads one field of the arguments, so the caller must fill the one of the matching
// type.
bool ShotController::CallNamedWith(std::string_view name, const Engine::NamedCallArguments& arguments) {
    if (name == "EnableDroneLimit") EnableDroneLimit(arguments.boolParameter);
    else if (name == "SpawnAboveThreshold") SpawnAboveThreshold(arguments.intParameter);
    else if (name == "AddToSpawnerPool") AddToSpawnerPool(arguments.intParameter);
    else if (name == "SetExtraDrones") SetExtraDrones(arguments.boolParameter);
    else if (name == "ModeChange") ModeChange(arguments.intParameter);
    else if (name == "EnableDroneShooting") EnableDroneShooting(arguments.boolParameter);
    else if (name == "DroneLimitSet") DroneLimitSet(arguments.intParameter);
    else if (name == "ShotDelaySet") ShotDelaySet(arguments.floatParameter);
    else return Singleton::CallNamedWith(name, arguments);
    return true;
}

}  // namespace Halvek
