#pragma once
// A bare follower of the track's path: every physics step, once the game has begun, it moves a point
// `speed` world units along the current waypoint's Bezier segment and puts its own transform there,
// facing along the curve. At the end of the laid path it waits (speed 0) until the next module links
// on; it never stands on a waypoint without a successor, and it holds still on a segment too short to
// follow. Standing on a waypoint keeps the track builder from taking that waypoint's module back.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/thalvor/environment/ModuleType.h"
#include "episodes/thalvor/environment/Waypoint.h"

namespace Thalvor::EventsSystem {
class WorldShiftEvent;
}

namespace Thalvor::Boss {

class WaypointFollow : public Engine::Component {
public:
    Engine::Ref<Environment::Waypoint> currentWaypoint;
    float speed = 1.0f;
    float currentPhaseSpeed = 1.0f;
    float currentPosition = 0.0f;
    Engine::Vector2 freeRoomXY{0.0f}, currentFreeRoomXY{0.0f}, nextFreeRoomXY{0.0f};
    Environment::ModuleType moduleType = Environment::ModuleType::Tunnel;
    bool gameBegun = false;
    Engine::Handle<Engine::Timeline> timeLine;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void PhysicsTick() override;
    void Begin() { gameBegun = true; }
    void HandleWorldShift(const EventsSystem::WorldShiftEvent& ev);

    // Whether the follower is held at the end of the laid path (or on a segment it cannot follow).
    bool Waiting() const { return waiting; }

    static Engine::Vector3 GetPoint(const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2,
                                    const Engine::Vector3& p3, float t) {
        return Environment::Waypoint::GetPoint(p0, p1, p2, p3, t);
    }
    static Engine::Vector3 GetFirstDerivative(const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2,
                                              const Engine::Vector3& p3, float t) {
        return Environment::Waypoint::GetFirstDerivative(p0, p1, p2, p3, t);
    }

private:
    void Step();
    void Stand(Environment::Waypoint* waypoint);

    Environment::Waypoint::Rider standing;
    bool waiting = false;
    Engine::Subscription worldShift;
};

}  // namespace Thalvor::Boss
