#pragma once
// On the player: remembers the last four distinct waypoints the player has flown through, oldest
// first, and hands the spawn manager that list as its spawn points (the same list, so the spawn
// manager sees every later change).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
}

namespace Kestamir {

class KT_SpawnManager;

class KmirWaypointTracker : public Engine::Component {
public:
    static constexpr const char* WaypointTag = "Waypoint";
    // The project's layers whose collisions the tracker switches off (the course's waypoint volumes and
    // the player's hands).
    static constexpr int IgnoredLayerA = 2;
    static constexpr int IgnoredLayerB = 8;
    using WaypointList = std::vector<Engine::Handle<Engine::GameObject>>;

    int maxStoredWaypoints = 4;

    void OnBegin() override;
    void OnVolumeEnter(Engine::Collider& col) override;
    void SendWaypointList();

    const WaypointList& StoredWaypoints() const { return *storedWaypoints; }

private:
    Engine::RunState<Engine::Handle<KT_SpawnManager>> spawnManager;
    std::shared_ptr<WaypointList> storedWaypoints = std::make_shared<WaypointList>();
};

}  // namespace Kestamir
