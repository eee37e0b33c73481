/*
 * Gathers a module's parts, lays the module end to end with its predecessor and ties the two paths
 * together. previousModule has to be set before connectToPreviousLevelModule, which first moves
 * the module through PlaceOn and then has the previous exit waypoint measure its segment to the
 * new place. clearConnections undoes this module's side of the link. OnCreate collects the
 * waypoints that HoldsRider asks, and OnBegin the colliders that toggleColliders switches.
 */
#include "episodes/thalvor/environment/LevelModule.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "episodes/thalvor/environment/SpeedBoostTrigger.h"
#include "episodes/thalvor/environment/Waypoint.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/WorldShiftEvent.h"

namespace Thalvor::Environment {

namespace {

Engine::GameObject* DirectChild(const Engine::GameObject& parent, std::string_view name) {
    for (Engine::GameObject* child : parent.Children())
        if (child->Name() == name) return child;
    return nullptr;
}

}  // namespace

void LevelModule::OnCreate() {
    // GeoGroup stands for all three: when the template sets it, the snaps are taken as set too and
    // not looked up by name.
    if (!GeoGroup) {
        const Engine::GameObject& self = GetGameObject();
        GeoGroup.Reset(DirectChild(self, "GeoGroup"));
        entrySnap.Reset(DirectChild(self, "entrySnap"));
        exitSnap.Reset(DirectChild(self, "exitSnap"));
    }
    std::vector<Waypoint*> found;
    GetComponentsInChildren<Waypoint>(found, true);
    waypoints.clear();
    for (Waypoint* waypoint : found) waypoints.emplace_back(waypoint);
    if (SpeedBoostTrigger* boost = boostTrigger.Get()) {
        Engine::GameObject* place = nullptr;
        if (!boostPositions.empty()) {
            // The upper bound is exclusive, so three positions draw index 0, 1 or 2. A drawn entry
            // without an object leaves the boost where it is.
            place = boostPositions[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(boostPositions.size())))].Get();
        } else if (!found.empty()) {
            place = &found[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(found.size())))]->GetGameObject();
        }
        if (place) boost->GetTransform().SetPosition(place->GetTransform().Position());
    }
}

void LevelModule::OnBegin() {
    ++used;
    geoColliders.clear();
    if (Engine::GameObject* geo = GeoGroup.Get()) {
        std::vector<Engine::Collider*> colliders;
        geo->GetComponentsInChildren<Engine::Collider>(colliders, true);
        for (Engine::Collider* collider : colliders) geoColliders.emplace_back(collider);
    }
    // Measured once, where the module stands now; PlaceOn and HandleWorldShift leave the stored
    // box as it is.
    moduleBounds = calculateTotalBounds();
}

void LevelModule::OnActivate() {
    // Held only while the module is active: one that is switched off misses the shifts and gets
    // its place from PlaceOn when it is next linked.
    worldShift = EventsSystem::EventsJunction::instance(GetWorld()).Listen<&LevelModule::HandleWorldShift>(this);
}

void LevelModule::OnDeactivate() { worldShift.Reset(); }

void LevelModule::HandleWorldShift(const EventsSystem::WorldShiftEvent& ev) {
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + ev.shiftAmount);
}

Engine::Bounds LevelModule::calculateTotalBounds() const {
    Engine::Bounds box{GetTransform().Position(), Engine::Vector3(0.0f)};
    if (const Engine::GameObject* geo = GeoGroup.Get()) {
        std::vector<Engine::Renderer*> renderers;
        geo->GetComponentsInChildren<Engine::Renderer>(renderers);
        for (const Engine::Renderer* renderer : renderers) box.Encapsulate(renderer->GetBounds());
    }
    return box;
}

void LevelModule::toggleColliders(bool on) {
    for (const auto& collider : geoColliders)
        if (Engine::Collider* c = collider.Get()) c->SetEnabled(on);
}

void LevelModule::PlaceOn(LevelModule& module, const Engine::GameObject& snap) {
    Engine::Transform& transform = module.GetTransform();
    const Engine::Transform& at = snap.GetTransform();
    // Turn first: the entry offset is measured in world axes and changes with the rotation. With
    // the snap at z = 50 and the entry 10 behind the pivot, the offset is -10 and the pivot goes
    // to z = 60. Without an entry snap the pivot itself lands on the snap.
    transform.SetRotation(Engine::Quat::LookRotation(at.Forward(), at.Up()));
    const Engine::GameObject* entry = module.entrySnap.Get();
    const Engine::Vector3 entryOffset = entry ? entry->GetTransform().Position() - transform.Position() : Engine::Vector3(0.0f);
    transform.SetPosition(at.Position() - entryOffset);
}

void LevelModule::connectToPreviousLevelModule() {
    LevelModule* previous = previousModule.Get();
    if (!previous) return;
    // Placing comes before linking, since the segment is computed from the positions at that
    // moment. If one of the three waypoints is missing, the module is still placed but not linked.
    if (const Engine::GameObject* snap = previous->exitSnap.Get()) PlaceOn(*this, *snap);
    Waypoint* ownEntry = entryWaypoint.Get();
    Waypoint* ownExit = exitWaypoint.Get();
    Waypoint* previousExit = previous->exitWaypoint.Get();
    if (!ownEntry || !ownExit || !previousExit) return;
    ownExit->nextWaypointObjects.clear();
    ownExit->nextWaypoint.Reset();
    // A list of one leaves the random choice a single outcome, and connecting also sets this
    // entry's previousWaypoint.
    previousExit->nextWaypointObjects.assign(1, Engine::Ref<Waypoint>(ownEntry));
    previousExit->ready = previousExit->connectNextWaypointObjects();
    ownEntry->ready = true;
}

// Cuts only what this module holds; its neighbours' references to it stay as they are.
void LevelModule::clearConnections() {
    ready = false;
    previousModule.Reset();
    nextModule.Reset();
    if (Waypoint* exit = exitWaypoint.Get()) {
        exit->nextWaypointObjects.clear();
        exit->nextWaypoint.Reset();
        exit->ready = false;
    }
    if (Waypoint* entry = entryWaypoint.Get()) {
        entry->previousWaypoint.Reset();
        entry->ready = false;
    }
}

bool LevelModule::HoldsRider() const {
    for (const auto& waypoint : waypoints)
        if (const Waypoint* w = waypoint.Get(); w && w->Riders() > 0) return true;
    return false;
}

}  // namespace Thalvor::Environment
