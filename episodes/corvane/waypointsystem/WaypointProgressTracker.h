#pragma once
// Moves a car's target point ahead of it along a waypoint circuit, every frame: smoothly, a look-ahead
// beyond the car's progress that grows with its speed, facing the route further on; or point to point,
// from one waypoint to the next as the car comes near each. The progress only grows as the car passes
// route points, so a car that stops keeps its target just ahead.
//
// A circuit without a route (fewer than two waypoints) gives nothing to follow: the tracker says so
// once and leaves the target where it is.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "episodes/corvane/waypointsystem/WaypointCircuit.h"

namespace Engine {
class GameObject;
class Timeline;
}  // namespace Engine

namespace Corvane::WaypointSystem {

class WaypointProgressTracker : public Engine::Component {
public:
    enum class ProgressStyle { SmoothAlongRoute = 0, PointToPoint = 1 };
    using RoutePoint = WaypointCircuit::RoutePoint;

    WaypointProgressTracker() = default;

    // The object moved along the route; made at begin ("{name} Waypoint Target") when not set.
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<WaypointCircuit> circuit;
    float lookAheadForTargetOffset = 5.0f;
    float lookAheadForTargetFactor = 0.1f;
    float lookAheadForSpeedOffset = 10.0f;
    float lookAheadForSpeedFactor = 0.2f;
    ProgressStyle progressStyle = ProgressStyle::SmoothAlongRoute;
    float pointToPointThreshold = 4.0f;

    float ProgressDistance() const { return progressDistance; }
    int ProgressNum() const { return progressNum; }
    float Speed() const { return speed; }
    const RoutePoint& TargetPoint() const { return targetPoint; }
    const RoutePoint& SpeedPoint() const { return speedPoint; }
    const RoutePoint& ProgressPoint() const { return progressPoint; }

    void OnCreate() override;
    void OnBegin() override;
    void Reset();
    void Tick() override;

private:
    bool Routed();

    Engine::RunState<float> progressDistance{0.0f};
    Engine::RunState<int> progressNum{0};
    Engine::RunState<Engine::Vector3> lastPosition{Engine::Vector3(0.0f)};
    Engine::RunState<float> speed{0.0f};
    Engine::RunState<RoutePoint> targetPoint;
    Engine::RunState<RoutePoint> speedPoint;
    Engine::RunState<RoutePoint> progressPoint;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
    Engine::RunState<bool> toldNoRoute;
};

}  // namespace Corvane::WaypointSystem
