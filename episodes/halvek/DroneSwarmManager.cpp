/*
 * Starts flocks by pairing a group definition with a controller spawned from the hub's pool. Both
 * ActivateGroup overloads take a controller, hand it the definition through Init and list it as
 * active only if Init succeeds. GroupFinished takes it off that list again.
 */
#include "episodes/halvek/DroneSwarmManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/SwarmController.h"
#include "framework/blocks/Pool.h"

namespace Halvek {

SwarmController* DroneSwarmManager::TakeController() {
    HalvekGameplayManager* hub = HalvekGameplayManager::Instance();
    QuorvexVR::Application::Pools::Pool* pool = hub ? hub->SwarmControllerPool.Get() : nullptr;
    Engine::GameObject* object = pool ? pool->Spawn(Engine::Vector3(0.0f), Engine::Quat::Identity()) : nullptr;
    return object ? object->GetComponent<SwarmController>() : nullptr;
}

// Definitions may share a name: when Init refuses one, the search goes on to the next match with a
// newly taken controller. Unlike the start by number, this one does not check GameStarted.
void DroneSwarmManager::ActivateGroup(const std::string& groupID) {
    for (const auto& group : definedGroups) {
        if (!group || group->GroupID != groupID) continue;
        SwarmController* controller = TakeController();
        if (!controller) return;
        if (controller->Init(group)) {
            activeGroups.emplace_back(controller);
            return;
        }
    }
}

// Index, game state and definition are checked before a controller is taken, so a start refused by
// them draws nothing from the pool.
void DroneSwarmManager::ActivateGroup(int groupIndex) {
    if (groupIndex < 0 || groupIndex >= static_cast<int>(definedGroups.size())) return;
    const HalvekGameplayManager* hub = HalvekGameplayManager::Instance();
    if (!hub || !hub->GameStarted) return;
    const std::shared_ptr<GroupConfiguration>& group = definedGroups[static_cast<std::size_t>(groupIndex)];
    if (!group) return;
    SwarmController* controller = TakeController();
    if (!controller) return;
    // The draw stays in the shared definition, for every later start of it.
    if (!group->RandomSpawnPoints.empty())
        group->SpawnPoint = group->RandomSpawnPoints[static_cast<std::size_t>(
            Engine::Random::Range(0, static_cast<int>(group->RandomSpawnPoints.size())))];
    if (controller->Init(group)) activeGroups.emplace_back(controller);
}

// Also sweeps out entries whose controller no longer exists, so stale handles do not pile up.
void DroneSwarmManager::GroupFinished(SwarmController& controller) {
    activeGroups.erase(std::remove_if(activeGroups.begin(), activeGroups.end(),
                                      [&](const auto& entry) { return entry.Get() == &controller || !entry; }),
                       activeGroups.end());
}

bool DroneSwarmManager::CallNamedWith(std::string_view name, const Engine::NamedCallArguments& arguments) {
    if (name == "ActivateGroup") ActivateGroup(std::string(arguments.stringParameter));
    else if (name == "DestroyAll") DestroyAll();
    else return Singleton::CallNamedWith(name, arguments);
    return true;
}

}  // namespace Halvek
