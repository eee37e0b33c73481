/*
 * Each Tick places the target object on the circuit and then moves progressDistance on if the car
 * has passed the route point at that distance. Both styles share this progress and lastPosition;
 * the smooth style also keeps a smoothed speed that stretches the look-ahead. OnBegin has to
 * settle the target before Reset, which may place it on the first waypoint.
 */
#include "episodes/corvane/waypointsystem/WaypointProgressTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/timecontrol/Timeline.h"

namespace Corvane::WaypointSystem {

using Engine::Vector3;

void WaypointProgressTracker::OnCreate() {
    timeline = Engine::Handle<Engine::Timeline>(GetGameObject().Root().GetComponent<Engine::Timeline>());
}

void WaypointProgressTracker::OnBegin() {
    if (!target.Get()) target = &GetWorld().CreateGameObject(Name() + " Waypoint Target");
    Reset();
}

void WaypointProgressTracker::Reset() {
    progressDistance = 0.0f;
    progressNum = 0;
    if (progressStyle != ProgressStyle::PointToPoint) return;
    Engine::GameObject* goal = target.Get();
    WaypointCircuit* route = circuit.Get();
    if (!goal || !route || route->Waypoints().empty()) return;
    if (const Engine::GameObject* first = route->Waypoints().front().Get())
        goal->GetTransform().SetPositionAndRotation(first->GetTransform().Position(), first->GetTransform().Rotation());
}

// The flag is set on the first failure and not cleared here, so a tracker without a route logs one
// error and not one per frame.
bool WaypointProgressTracker::Routed() {
    const WaypointCircuit* route = circuit.Get();
    if (route && route->HasRoute()) return true;
    if (!toldNoRoute)
        Engine::Log::ErrorFormat("WaypointProgressTracker on '{0}' has no route to follow (a circuit needs two waypoints).",
                                 Name());
    toldNoRoute = true;
    return false;
}

void WaypointProgressTracker::Tick() {
    Engine::GameObject* goal = target.Get();
    if (!goal || !Routed()) return;
    WaypointCircuit& route = *circuit.Get();
    Engine::Transform& goalTransform = goal->GetTransform();
    const Vector3 position = GetTransform().Position();
    const Engine::Timeline* clock = timeline.Get();
    const float dt = static_cast<float>(clock ? clock->DeltaTime() : Engine::Time::DeltaTime());

    if (progressStyle == ProgressStyle::SmoothAlongRoute) {
        // A zero time step is skipped to avoid dividing by it. The blend uses dt as its fraction:
        // from speed 0, at a measured 10 and dt 0.02, speed becomes 0.2.
        if (dt > 0.0f) speed = Engine::Mathf::Lerp(speed, Engine::Vector::Distance(lastPosition, position) / dt, dt);
        goalTransform.SetPosition(
            route.GetRoutePoint(progressDistance + lookAheadForTargetOffset + lookAheadForTargetFactor * speed).Position);
        goalTransform.SetRotation(Engine::Quat::LookRotation(
            route.GetRoutePoint(progressDistance + lookAheadForSpeedOffset + lookAheadForSpeedFactor * speed).Direction));
        progressPoint = route.GetRoutePoint(progressDistance);
        const Vector3 delta = progressPoint.Position - position;
        // A negative dot product means the point lies behind the car along the route. Half the gap
        // is added: 2 units past the point adds 1.
        if (Engine::Vector::Dot(delta, progressPoint.Direction) < 0.0f)
            progressDistance = progressDistance + Engine::Vector::Magnitude(delta) * 0.5f;
        lastPosition = position;
        return;
    }

    const auto& waypoints = route.Waypoints();
    // The index wraps to the first waypoint after the last: with four waypoints, 3 is followed by
    // 0.
    if (Engine::Vector::Distance(goalTransform.Position(), position) < pointToPointThreshold)
        progressNum = (progressNum + 1) % static_cast<int>(waypoints.size());
    if (const Engine::GameObject* next = waypoints[static_cast<std::size_t>(progressNum)].Get())
        goalTransform.SetPositionAndRotation(next->GetTransform().Position(), next->GetTransform().Rotation());
    progressPoint = route.GetRoutePoint(progressDistance);
    const Vector3 delta = progressPoint.Position - position;
    if (Engine::Vector::Dot(delta, progressPoint.Direction) < 0.0f)
        progressDistance = progressDistance + Engine::Vector::Magnitude(delta);
    lastPosition = position;
}

}  // namespace Corvane::WaypointSystem
