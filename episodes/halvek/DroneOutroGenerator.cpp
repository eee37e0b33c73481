/*
 * Runs a formation as a chain of single steps: Tick starts one random wait, the wait ends in
 * BringOut, and BringOut picks a trigger, takes a drone, fires the trigger on its animator and
 * lets Tick start the next wait. Once the count is reached the object switches itself off, and the
 * next activation begins a new run. State carried between runs lives in the active and inactive
 * lists: DroneLeft frees a shot drone and its trigger, which TakeDrone and ChooseTrigger can then
 * use again.
 */
#include "episodes/halvek/DroneOutroGenerator.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/FormationListWatcher.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Halvek {

namespace {

template <class T>
bool Holds(const std::vector<T>& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Removes the first match only and does nothing when the item is absent, so callers need not check
// first.
template <class T>
void Drop(std::vector<T>& list, const T& item) {
    if (auto at = std::find(list.begin(), list.end(), item); at != list.end()) list.erase(at);
}

}  // namespace

void DroneOutroGenerator::OnCreate() {
    halvekGameplaymanagerRef.Reset(HalvekGameplayManager::Instance());
    if (HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get()) timeline.Reset(gameplay->GetTimeline());
}

void DroneOutroGenerator::OnActivate() {
    counter = 0;
    doNext = true;
    // The first activation keeps the scene's totalCount. A later consecutive run is sized by the
    // drones that have left since: with two of five shot, totalCount becomes 2, and with none shot
    // the object switches straight off again.
    if (reenabled && deployType == DeployType::Consecutive) {
        totalCount = static_cast<int>(inactiveObjects.size());
        if (totalCount == 0) GetGameObject().SetActive(false);
    }
    reenabled = true;
}

void DroneOutroGenerator::OnBegin() { inactiveTriggers.insert(inactiveTriggers.end(), triggers.begin(), triggers.end()); }

void DroneOutroGenerator::Tick() {
    // doNext keeps a single wait in flight; without it each frame of the wait would start another
    // routine and counter could pass totalCount.
    if (!doNext || counter >= totalCount) return;
    doNext = false;
    StartRoutine(NextDrone());
}

Engine::Routine DroneOutroGenerator::NextDrone() {
    co_await Engine::WaitForSeconds{Engine::Random::Range(0.0f, delayMax), timeline.Get()};
    BringOut();
}

bool DroneOutroGenerator::ChooseTrigger() {
    if (deployType == DeployType::Random) {
        // An empty list has no valid index to draw, so it counts as having no trigger.
        if (triggers.empty()) return false;
        useTrigger = triggers[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(triggers.size())))];
        return true;
    }
    // Takes the first trigger in scene order that no active drone holds. With A, B and C handed
    // out and B's drone gone, the next pick is B again.
    for (const std::string& trigger : triggers)
        if (!Holds(activeTriggers, trigger)) {
            useTrigger = trigger;
            Drop(inactiveTriggers, trigger);
            activeTriggers.push_back(trigger);
            return true;
        }
    return false;
}

Engine::GameObject* DroneOutroGenerator::TakeDrone() {
    HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get();
    Engine::GameObject* from = source.Get();
    const Engine::Vector3 at = from ? from->GetTransform().Position() : Engine::Vector3(0.0f);
    if (droneType == DroneType::Outro) {
        auto* pool = gameplay ? gameplay->DronePool.Get() : nullptr;
        return pool ? pool->Spawn(at, Engine::Quat::Identity()) : nullptr;
    }
    Engine::GameObject* drone = nullptr;
    // Entries whose drone no longer exists are discarded on the way, so the loop ends with a live
    // drone or an empty list.
    while (!inactiveObjects.empty() && !drone) {
        drone = inactiveObjects.front().Get();
        inactiveObjects.erase(inactiveObjects.begin());
    }
    auto* member = drone ? drone->GetComponent<QuorvexVR::Application::Pools::PoolMember>() : nullptr;
    if (auto* itsPool = member ? member->Pool() : nullptr) {
        // Back through its pool, which otherwise would hand the flying drone out again and refuse to
        // take it back when it is shot a second time.
        drone = itsPool->Spawn(at, Engine::Quat::Identity());
    } else if (drone) {
        // It comes out where a new one would, so its flight takes it to its place again.
        drone->GetTransform().SetPositionAndRotation(at, Engine::Quat::Identity());
        drone->SetActive(true);
    } else if (auto* pool = gameplay ? gameplay->DroneShieldPool.Get() : nullptr) {
        drone = pool->Spawn(at, Engine::Quat::Identity());
    }
    if (drone) activeObjects.emplace_back(drone);
    return drone;
}

void DroneOutroGenerator::BringOut() {
    // Every place of a consecutive formation is taken: the run ends with the drones it has.
    if (!ChooseTrigger()) {
        GetGameObject().SetActive(false);
        return;
    }
    Engine::GameObject* drone = TakeDrone();
    const HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get();
    if (drone && !(gameplay && gameplay->GameIsOver)) {
        if (auto* animator = drone->GetComponent<Engine::Animator>()) animator->SetTrigger(useTrigger);
        if (auto* watcher = drone->GetComponent<FormationListWatcher>()) watcher->animTrigger = useTrigger;
        counter += 1;
        // Reached only when a drone was sent off; otherwise Tick starts no further wait until the
        // object is activated again.
        doNext = true;
    }
    if (counter == totalCount) GetGameObject().SetActive(false);
}

void DroneOutroGenerator::DroneLeft(Engine::GameObject& drone, const std::string& trigger) {
    const Engine::Ref<Engine::GameObject> handle(&drone);
    Drop(activeObjects, handle);
    Drop(activeTriggers, trigger);
    // The check keeps a drone reported twice from being listed twice, which would inflate the next
    // run's totalCount.
    if (!Holds(inactiveObjects, handle)) inactiveObjects.push_back(handle);
    if (!Holds(inactiveTriggers, trigger)) inactiveTriggers.push_back(trigger);
}

}  // namespace Halvek
