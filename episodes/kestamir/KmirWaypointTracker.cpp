/*
 * Collects waypoints as the player enters their trigger volumes and passes the list on after each
 * addition. A waypoint already stored changes nothing and keeps its place in the order.
 */
#include "episodes/kestamir/KmirWaypointTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "episodes/kestamir/KT_SpawnManager.h"

namespace Kestamir {

void KmirWaypointTracker::OnBegin() {
    spawnManager = KT_SpawnManager::Instance();
    Engine::Physics::IgnoreLayerCollision(IgnoredLayerA, IgnoredLayerB, true, GetGameObject().GetScene());
}

void KmirWaypointTracker::OnVolumeEnter(Engine::Collider& col) {
    if (!col.GetGameObject().CompareTag(WaypointTag)) return;
    Engine::GameObject* waypoint = &col.GetGameObject();
    WaypointList& stored = *storedWaypoints;
    const bool known = std::any_of(stored.begin(), stored.end(), [&](const auto& w) { return w.Get() == waypoint; });
    if (known) return;
    // With a limit of four, entering E after A, B, C and D leaves B, C, D and E. The check for an
    // empty list lets a limit of zero work without erasing from nothing; one entry is then kept.
    if (static_cast<int>(stored.size()) >= maxStoredWaypoints && !stored.empty()) stored.erase(stored.begin());
    stored.emplace_back(waypoint);
    SendWaypointList();
}

void KmirWaypointTracker::SendWaypointList() {
    if (KT_SpawnManager* spawns = KT_SpawnManager::Instance()) spawns->SetPossibleSpawnPoints(storedWaypoints);
}

}  // namespace Kestamir
