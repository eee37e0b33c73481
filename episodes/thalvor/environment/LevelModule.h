#pragma once
// One piece of the endless tunnel, taken from a pool and laid with its entry snap on the previous
// piece's exit snap. Its template holds a child "GeoGroup" with the renderers and colliders of its
// walls, an "entrySnap" and an "exitSnap" whose forward axes point along the track, an entry and an
// exit waypoint (the first and last of its path), and its pool's member marker. Its pivot is the
// centre of its geometry: the track finds the camera by the module's box around it.
//
// Linking ties the previous module's exit waypoint to this module's entry waypoint, so the path runs
// on through the track; the newest module's path ends at its exit waypoint until the next one links.
// Modules follow the world shift.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "engine/core/Subscription.h"
#include "engine/physics/Bounds.h"

namespace Engine {
class Collider;
class GameObject;
}  // namespace Engine

namespace QuorvexVR::Application::Pools {
class Pool;
}

namespace Thalvor::EventsSystem {
class WorldShiftEvent;
}

namespace Thalvor::Environment {

class SpeedBoostTrigger;
class Waypoint;

class LevelModule : public Engine::Component {
public:
    // How often the module has begun (once per module object).
    Engine::RunState<int> used{0};
    Engine::Ref<Waypoint> entryWaypoint;
    Engine::Ref<Waypoint> exitWaypoint;
    Engine::RunState<Engine::Handle<LevelModule>> previousModule;
    Engine::RunState<Engine::Handle<LevelModule>> nextModule;
    Engine::Ref<Engine::GameObject> GeoGroup;
    Engine::Ref<Engine::GameObject> entrySnap;
    Engine::Ref<Engine::GameObject> exitSnap;
    Engine::Bounds moduleBounds;
    bool reached = false;
    // Linked into the track.
    Engine::RunState<bool> ready{false};
    Engine::Ref<SpeedBoostTrigger> boostTrigger;
    std::vector<Engine::Ref<Engine::GameObject>> boostPositions;
    Engine::RunState<std::vector<Engine::Handle<Engine::Collider>>> geoColliders;
    Engine::RunState<Engine::Handle<QuorvexVR::Application::Pools::Pool>> poolOwner;

    void OnCreate() override;
    void OnBegin() override;
    void OnActivate() override;
    void OnDeactivate() override;

    // Lays the module on its previous module's exit snap and links their waypoints.
    void connectToPreviousLevelModule();
    void clearConnections();
    // A zero box at the module's position grown around every renderer under GeoGroup.
    Engine::Bounds calculateTotalBounds() const;
    void toggleColliders(bool on);
    void HandleWorldShift(const EventsSystem::WorldShiftEvent& ev);

    // Turns and moves `module` so that its entry snap lies on `snap`, facing along it.
    static void PlaceOn(LevelModule& module, const Engine::GameObject& snap);
    // Whether a path follower stands on one of the module's waypoints.
    bool HoldsRider() const;

private:
    Engine::RunState<std::vector<Engine::Handle<Waypoint>>> waypoints;
    Engine::Subscription worldShift;
};

}  // namespace Thalvor::Environment
