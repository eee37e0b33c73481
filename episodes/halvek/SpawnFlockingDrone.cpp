/*
 * Asks the swarm manager to start a randomly drawn group, or logs an error when none are listed;
 * the object goes off either way.
 */
#include "episodes/halvek/SpawnFlockingDrone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "episodes/halvek/DroneSwarmManager.h"

namespace Halvek {

void SpawnFlockingDrone::OnActivate() {
    if (useID.empty()) {
        Engine::Log::ErrorFormat("{0} on {1} has no drone groups to start.", TypeName(), Name());
    } else {
        // This is an index into useID, not a group number: with {4, 7}, index 1 starts group 7.
        selectedID = Engine::Random::Range(0, static_cast<int>(useID.size()));
        if (DroneSwarmManager* swarm = DroneSwarmManager::Instance())
            swarm->ActivateGroup(useID[static_cast<std::size_t>(selectedID)]);
    }
    GetGameObject().SetActive(false);
}

}  // namespace Halvek
