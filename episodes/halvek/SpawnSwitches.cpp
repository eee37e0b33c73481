/*
 * Implements switches that act on the enemies and then switch their own object off. Two act
 * directly in OnActivate, firing listed shooters or starting a random drone group. The setting
 * switches arm a flag on activation and leave it to the shared Tick to fetch the director and
 * apply one value. WatchForClear polls the director's allKilled on each Tick until it is true.
 */
#include "episodes/halvek/SpawnSwitches.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "episodes/halvek/DroneSwarmManager.h"
#include "episodes/halvek/HalvekEnemy.h"
#include "episodes/halvek/ShotController.h"

namespace Halvek {

namespace {

ShotController* DirectorOn(const Engine::Ref<Engine::GameObject>& holder) {
    Engine::GameObject* object = holder.Get();
    return object ? object->GetComponent<ShotController>() : nullptr;
}

void SetAllActive(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects)
        if (Engine::GameObject* live = object.Get()) live->SetActive(active);
}

}  // namespace

void ShotManual::OnActivate() {
    for (const auto& object : shooter) {
        Engine::GameObject* live = object.Get();
        HalvekEnemy* enemy = live ? live->GetComponent<HalvekEnemy>() : nullptr;
        if (!enemy) continue;
        if (useTelegraph) enemy->ForceAttack();
        else enemy->DoRangeAttack();
    }
    GetGameObject().SetActive(false);
}

void SpawnFlockingDrone::OnActivate() {
    if (useID.empty()) {
        Engine::Log::ErrorFormat("{0} on {1} has no drone groups to start.", TypeName(), Name());
    } else {
        // Keeps the index drawn, not the group number, so SelectedID answers a position in useID.
        selectedID = Engine::Random::Range(0, static_cast<int>(useID.size()));
        if (DroneSwarmManager* swarm = DroneSwarmManager::Instance())
            swarm->ActivateGroup(useID[static_cast<std::size_t>(selectedID)]);
    }
    GetGameObject().SetActive(false);
}

void ShotSettingSwitch::Tick() {
    if (!due) return;
    // Cleared before anything else, so one activation applies the value at most once, even when no
    // director is found.
    due = false;
    if (ShotController* director = Director()) Apply(*director);
    GetGameObject().SetActive(false);
}

ShotController* SetRangeDroneLimit::Director() const { return DirectorOn(shotController); }
void SetRangeDroneLimit::Apply(ShotController& director) { director.spawnIfLessThan = newInt; }

ShotController* DroneShootingToggle::Director() const { return DirectorOn(shotController); }
void DroneShootingToggle::Apply(ShotController& director) { director.dronesCanShoot = newState; }

// Takes the director from the singleton instead of a scene reference; if there is none at this
// point, the later Tick applies nothing.
void WatchSpawnLimit::OnBegin() { shotControllerRef.Reset(ShotController::Instance()); }
ShotController* WatchSpawnLimit::Director() const { return shotControllerRef.Get(); }
void WatchSpawnLimit::Apply(ShotController& director) { director.shouldWatchForLessThan = active; }

void WatchForClear::OnBegin() { shotControllerRef.Reset(ShotController::Instance()); }

void WatchForClear::Tick() {
    const ShotController* director = shotControllerRef.Get();
    // allKilled is true whenever no shooter is listed, also before the first one has joined, so
    // this should be switched on once the enemies are listed.
    if (!director || !director->allKilled) return;
    // Hiding comes first, so an object in both lists ends up active.
    SetAllActive(hideObjects, false);
    SetAllActive(showObjects, true);
    GetGameObject().SetActive(false);
}

}  // namespace Halvek
