/*
 * Turns a closed loop of waypoints into positions by distance travelled. OnCreate caches the
 * points and their running distances; lookups then wrap the distance, find its segment and
 * interpolate, straight or smoothed. Waypoints moved later do not change the route until it is
 * cached again. Lookups also overwrite the index and point members, so these describe the latest
 * call.
 */
#include "episodes/corvane/waypointsystem/WaypointCircuit.h"

#include "engine/core/GameObject.h"

namespace Corvane::WaypointSystem {

using Engine::Vector3;

void WaypointCircuit::OnCreate() {
    if (waypointList.items.size() > 1) CachePositionsAndDistances();
    numPoints = static_cast<int>(waypointList.items.size());
}

// The extra last entry closes the loop: three waypoints with sides 3, 4 and 5 give distances 0, 3,
// 7 and 12, the last standing for the first waypoint again.
void WaypointCircuit::CachePositionsAndDistances() {
    const std::size_t n = waypointList.items.size();
    points.assign(n + 1, Vector3(0.0f));
    distances.assign(n + 1, 0.0f);
    if (n == 0) return;
    float total = 0.0f;
    for (std::size_t k = 0; k <= n; ++k) {
        const Engine::GameObject* a = waypointList.items[k % n].Get();
        const Engine::GameObject* b = waypointList.items[(k + 1) % n].Get();
        if (!a || !b) continue;
        const Vector3 from = a->GetTransform().Position();
        const Vector3 to = b->GetTransform().Position();
        points[k] = from;
        distances[k] = total;
        total += Engine::Vector::Distance(from, to);
    }
}

WaypointCircuit::RoutePoint WaypointCircuit::GetRoutePoint(float dist) {
    const Vector3 p1 = GetRoutePosition(dist);
    // A second sample slightly ahead gives the direction of travel; near the end it wraps onto the
    // start.
    const Vector3 p2 = GetRoutePosition(dist + 0.1f);
    return RoutePoint(p1, Engine::Vector::Normalize(p2 - p1));
}

Vector3 WaypointCircuit::GetRoutePosition(float dist) {
    if (points.empty() || numPoints < 1) return Vector3(0.0f);
    // The loop's length is taken at the first lookup and kept from then on.
    if (length == 0.0f) length = distances.back();
    dist = Engine::Mathf::Repeat(dist, length);
    const int last = static_cast<int>(distances.size()) - 1;
    int k = 0;
    while (k < last && distances[static_cast<std::size_t>(k)] < dist) ++k;
    const int n = numPoints;
    // Adding n keeps the index from going negative. At distance 0, k is 0 and the previous point
    // is the last waypoint; the fraction comes out as 1, which lands on the first.
    p1N = ((k - 1) + n) % n;
    p2N = k;
    i = Engine::Mathf::InverseLerp(distances[static_cast<std::size_t>(p1N)], distances[static_cast<std::size_t>(p2N)], dist);
    if (smoothRoute) {
        p0N = ((k - 2) + n) % n;
        p3N = (k + 1) % n;
        // Folded only after the fraction is found: for distance 10 of 12 the segment must run from
        // 7 to 12, giving 0.6, whereas index 0 would measure against 0.
        p2N = p2N % n;
        point0 = points[static_cast<std::size_t>(p0N)];
        point1 = points[static_cast<std::size_t>(p1N)];
        point2 = points[static_cast<std::size_t>(p2N)];
        point3 = points[static_cast<std::size_t>(p3N)];
        return CatmullRom(point0, point1, point2, point3, i);
    }
    return Engine::Vector::Lerp(points[static_cast<std::size_t>(p1N)], points[static_cast<std::size_t>(k)], i);
}

// The curve passes through p1 at 0 and p2 at 1; p0 and p3 only shape the bend between them.
Vector3 WaypointCircuit::CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float i) {
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * i + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * (i * i) +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * (i * i * i));
}

}  // namespace Corvane::WaypointSystem
