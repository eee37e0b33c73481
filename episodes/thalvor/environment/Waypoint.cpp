/*
 * Links waypoints into a path, computes the curve between each pair and counts the followers
 * standing on them. connectNextWaypointObjects picks the successor and ComputeSegmentTo stores the
 * curve as offsets, which GetPoint and GetFirstDerivative can then evaluate. Offsets survive a
 * shift of the whole track, but not a turn, after which updateWaypointLocation has to recompute
 * them.
 */
#include "episodes/thalvor/environment/Waypoint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace Thalvor::Environment {

namespace {

// Shorter than this a segment has no direction to follow.
constexpr float MinimumSegment = 1e-4f;

}  // namespace

void Waypoint::Rider::Board(Waypoint* waypoint) {
    // Boarding the same waypoint again must not count twice.
    if (waypoint == at.Get()) return;
    Leave();
    if (!waypoint) return;
    at.Reset(waypoint);
    ++waypoint->riders;
}

void Waypoint::Rider::Leave() {
    if (Waypoint* waypoint = at.Get()) --waypoint->riders;
    at.Reset();
}

void Waypoint::OnCreate() {
    connectNextWaypointObjects();
    // The marker that shows the waypoint while the track is laid out.
    if (Engine::Renderer* marker = GetComponent<Engine::Renderer>()) marker->SetEnabled(false);
    gameRunning = true;
}

void Waypoint::OnBegin() { connectNextWaypointObjects(); }

bool Waypoint::connectNextWaypointObjects() {
    startPoint = midPoint1 = midPoint2 = endPoint = Engine::Vector3(0.0f);
    startRotation = endRotation = GetTransform().Rotation();
    // An empty list leaves nextWaypoint untouched, so whoever unlinks has to reset it as well.
    if (nextWaypointObjects.empty()) return false;
    randomNextWaypoint = Engine::Random::Range(0, static_cast<int>(nextWaypointObjects.size()));
    if (Waypoint* chosen = nextWaypointObjects[static_cast<std::size_t>(randomNextWaypoint)].Get())
        nextWaypoint.Reset(chosen);
    // Every listed successor learns its predecessor, not just the chosen one.
    for (const auto& entry : nextWaypointObjects) {
        Waypoint* next = entry.Get();
        if (!next) continue;
        next->previousWaypoint.Reset(this);
        if (!nextWaypoint) nextWaypoint.Reset(this);
    }
    const Waypoint* next = nextWaypoint.Get();
    // True means that the list had entries; HasSegment tells whether there is a curve to follow.
    if (!next) return true;
    ComputeSegmentTo(*next);
    return true;
}

void Waypoint::ComputeSegmentTo(const Waypoint& next) {
    const Engine::Transform& own = GetTransform();
    const Engine::Transform& other = next.GetTransform();
    endPoint = other.Position() - own.Position();
    const float d = Engine::Vector::Distance(startPoint, endPoint);
    // The inner points lie along each waypoint's forward axis, so the path leaves and arrives in
    // the direction they face. For a successor 10 units straight ahead, facing the same way, with
    // smoothCurve 0.3 on both, they lie at 3 and 7.
    midPoint1 = startPoint + own.Forward() * d * smoothCurve;
    midPoint2 = endPoint - other.Forward() * d * next.smoothCurve;
    endRotation = other.Rotation();
}

void Waypoint::clearNextWaypoints() {
    // The control points are offsets from this waypoint: cleared, they lie on it.
    startPoint = midPoint1 = midPoint2 = endPoint = Engine::Vector3(0.0f);
    startRotation = endRotation = GetTransform().Rotation();
    nextWaypoint.Reset();
    nextWaypointObjects.clear();
}

void Waypoint::updateWaypointLocation() {
    // Along the chain to its end; a chain that comes back on itself (a waypoint linked to itself, a
    // loop of modules) is walked once.
    std::vector<const Waypoint*> visited;
    for (Waypoint* at = this; at && std::find(visited.begin(), visited.end(), at) == visited.end();) {
        visited.push_back(at);
        Waypoint* next = at->nextWaypoint.Get();
        if (!next) break;
        at->ComputeSegmentTo(*next);
        at = next;
    }
}

bool Waypoint::HasSegment() const {
    const Waypoint* next = nextWaypoint.Get();
    return next && next != this && Engine::Vector::Magnitude(endPoint - startPoint) > MinimumSegment;
}

Engine::Vector3 Waypoint::GetPoint(const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2,
                                   const Engine::Vector3& p3, float t) {
    t = Engine::Mathf::Clamp01(t);
    const float u = 1.0f - t;
    // The weights add up to 1. For points at 0, 3, 7 and 10, t = 0.5 gives 1.125 + 2.625 + 1.25 =
    // 5.
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

Engine::Vector3 Waypoint::GetFirstDerivative(const Engine::Vector3& p0, const Engine::Vector3& p1,
                                             const Engine::Vector3& p2, const Engine::Vector3& p3, float t) {
    t = Engine::Mathf::Clamp01(t);
    const float u = 1.0f - t;
    // Change per unit of t, not per second, and uneven along the curve: those same points give 9
    // at either end and 10.5 in the middle.
    return 3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

}  // namespace Thalvor::Environment
