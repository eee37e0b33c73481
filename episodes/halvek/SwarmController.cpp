/*
 * Runs one flock from its start to its return to the pool. Init checks the group definition,
 * stores it and starts CreateDrones, which takes drones from the hub's pool one at a time and adds
 * each to the packed member arrays. Each drone remembers its index in those arrays as flockSlot,
 * so adding and removing must keep the four arrays and the slots in step. Finish runs when a drone
 * leaves and none remain, or when a dry pool left the flock empty; it tells the swarm manager and
 * gives the controller back.
 */
#include "episodes/halvek/SwarmController.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/DroneMovement.h"
#include "episodes/halvek/DroneSwarmManager.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Halvek {

void SwarmController::ReturnToPool() {
    // An inactive controller is taken as already returned, so a second call does not despawn it
    // again.
    if (!GetGameObject().ActiveInHierarchy()) return;
    QuorvexVR::Application::Pools::PoolMember* member = poolMember.Get();
    if (auto* pool = member ? member->Pool() : nullptr) pool->DeSpawn(*member);
}

bool SwarmController::Fail(const char* what, const GroupConfiguration& group) {
    Engine::Log::Error(fmt::format("Failed Init : {0} : {1}", what, group.GroupID));
    ReturnToPool();
    return false;
}

bool SwarmController::Init(const std::shared_ptr<GroupConfiguration>& inboundConfig) {
    HalvekGameplayManager* hub = HalvekGameplayManager::Instance();
    halvekGameplaymanagerRef.Reset(hub);
    timeline.Reset(hub ? hub->GetTimeline() : nullptr);
    // There is no GroupID to report here, so a null definition is turned away without a log entry.
    if (!inboundConfig) {
        ReturnToPool();
        return false;
    }
    GroupConfiguration& group = *inboundConfig;
    if (!group.Template) {
        const DroneSwarmManager* swarm = DroneSwarmManager::Instance();
        if (!swarm || !swarm->mainTemplate) return Fail("Missing Template Object", group);
        // Written into the shared definition itself, so the default template stays there for later
        // starts.
        group.Template = swarm->mainTemplate;
    }
    if (!group.Target) return Fail("Missing Target Object", group);
    if (!group.SpawnPoint) return Fail("Missing SpawnPoint Object", group);
    // Steering that would divide by zero or read an empty history never starts.
    if (const std::vector<std::string> faults = group.MovementConfig.Faults(); !faults.empty())
        return Fail(fmt::format("Invalid MovementConfig ({0})", faults.front()).c_str(), group);
    // Stored before Spawn because CreateDrones reads it on each pass. A definition that failed a
    // check above never replaces the previous one.
    activeConfiguration = inboundConfig;
    targetBody.Reset(group.Target->GetComponent<Engine::Rigidbody>());
    // The state survives from the controller's previous use, so a flock starting in that same
    // state raises no event.
    SetActiveState(group.InitState);
    Spawn(group.InitialGroupCount);
    return true;
}

void SwarmController::SetActiveState(FlockState value) {
    if (value == activeFlockState) return;
    activeFlockState = value;
    FlockStateChanged.Raise(value);
}

// The slot alone is not proof, since a drone of another flock may carry the same number; the
// handle at that slot must also point to this drone.
bool SwarmController::Contains(const DroneMovement& drone) const {
    return drone.flockSlot != DroneMovement::NoSlot && drone.flockSlot < members.Size() &&
           members.drones[drone.flockSlot].Get() == &drone;
}

void SwarmController::Spawn(int count) {
    // Drones the stopped run had not yet made are given up: if 4 of 10 exist and 3 more are asked
    // for, 7 will have joined, not 13.
    activeProcess.Stop();
    if (GetGameObject().ActiveInHierarchy()) activeProcess = StartRoutine(CreateDrones(count));
}

Engine::Routine SwarmController::CreateDrones(int count) {
    co_await Engine::NextPhysicsStep{};
    bool poolRanDry = false;
    for (int i = 0; i < count; ++i) {
        const GroupConfiguration& group = *activeConfiguration;
        HalvekGameplayManager* hub = halvekGameplaymanagerRef.Get();
        QuorvexVR::Application::Pools::Pool* pool = hub ? hub->DronePool.Get() : nullptr;
        const Engine::GameObject* spawnPoint = group.SpawnPoint.Get();
        Engine::GameObject* object =
            pool && spawnPoint ? pool->Spawn(spawnPoint->GetTransform().Position(), spawnPoint->GetTransform().Rotation())
                               : nullptr;
        if (!object) {
            // A failed take skips the wait below, so a dry pool runs through the remaining count
            // without delay.
            poolRanDry = true;
            continue;
        }
        DroneMovement* drone = object->GetComponent<DroneMovement>();
        if (!drone) continue;
        // Init comes before Add, because Add turns away a drone whose current controller is not
        // this one.
        drone->Init(*this, group.MovementConfig);
        Add(*drone);
        if (group.SpawnDelay > 0.0f) co_await Engine::WaitForSeconds{group.SpawnDelay, timeline.Get()};
        else co_await Engine::NextPhysicsStep{};
    }
    // Cleared before Finish, so IsCreating is already false when the swarm manager hears that the
    // group is done.
    activeProcess = {};
    // A flock the drone pool could not fill would otherwise hold its controller for the rest of the level.
    if (poolRanDry && members.Size() == 0) Finish();
}

void SwarmController::Add(DroneMovement& drone) {
    if (drone.CurrentController() != this || Contains(drone)) return;
    drone.flockSlot = static_cast<std::uint32_t>(members.Size());
    members.drones.emplace_back(&drone);
    members.positions.push_back(drone.GetTransform().Position());
    members.velocities.push_back(drone.Velocity());
    // Radii are read once, here; Refresh renews just positions and velocities.
    members.radii.push_back(drone.BoundingRadius());
}

SwarmController::Members& SwarmController::Refreshed() {
    const std::uint64_t step = GetWorld().GetTime().physicsStepCount;
    // Later calls in the same physics step return the arrays without reading the drones again. The
    // initial step value is the largest possible number, so the first call does read.
    if (members.refreshedStep == step) return members;
    members.refreshedStep = step;
    Refresh();
    return members;
}

void SwarmController::Refresh() {
    for (std::size_t i = 0; i < members.Size(); ++i) {
        // A lost drone keeps its last values, which leaves the indexes of the others valid.
        if (const DroneMovement* drone = members.drones[i].Get()) {
            members.positions[i] = drone->GetTransform().Position();
            members.velocities[i] = drone->Velocity();
        }
    }
}

// Closes the gap in all four arrays and renumbers those behind it: when slot 1 of four leaves,
// slots 2 and 3 become 1 and 2, and the event reports 3. A drone that is not a member changes no
// array and raises no event.
void SwarmController::OnChildDestroyed(DroneMovement& child) {
    if (Contains(child)) {
        const auto slot = static_cast<std::ptrdiff_t>(child.flockSlot);
        members.drones.erase(members.drones.begin() + slot);
        members.positions.erase(members.positions.begin() + slot);
        members.velocities.erase(members.velocities.begin() + slot);
        members.radii.erase(members.radii.begin() + slot);
        child.flockSlot = DroneMovement::NoSlot;
        // The order of the rest is kept: the steering's sums follow it.
        for (std::size_t i = static_cast<std::size_t>(slot); i < members.Size(); ++i)
            if (DroneMovement* drone = members.drones[i].Get()) drone->flockSlot = static_cast<std::uint32_t>(i);
        DroneDestroyed.Raise(static_cast<int>(members.Size()));
    }
    if (members.Size() == 0) Finish();
}

void SwarmController::Finish() {
    members.drones.clear();
    members.positions.clear();
    members.velocities.clear();
    members.radii.clear();
    // The manager is told first, while the controller has not yet gone back to the pool for reuse.
    if (DroneSwarmManager* swarm = DroneSwarmManager::Instance()) swarm->GroupFinished(*this);
    ReturnToPool();
}

}  // namespace Halvek
