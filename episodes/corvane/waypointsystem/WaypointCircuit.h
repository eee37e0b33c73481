#pragma once
// A closed route through waypoint objects, smoothed as a uniform Catmull-Rom spline (or straight lines
// without smoothRoute), looked up by distance along it. The cache of positions and running distances
// is made at creation from the waypoints as they stand then; a circuit needs at least two waypoints.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace Engine {
class GameObject;
}

namespace Corvane::WaypointSystem {

class WaypointCircuit : public Engine::Component {
public:
    struct WaypointList {
        Engine::Ref<WaypointCircuit> circuit;
        // The waypoints in route order.
        std::vector<Engine::Ref<Engine::GameObject>> items;
    };
    struct RoutePoint {
        Engine::Vector3 Position{0.0f};
        Engine::Vector3 Direction{0.0f};
        RoutePoint() = default;
        RoutePoint(const Engine::Vector3& position, const Engine::Vector3& direction)
            : Position(position), Direction(direction) {}
    };

    WaypointCircuit() = default;

    WaypointList waypointList;
    float EditorVisualisationSubsteps = 100.0f;
    bool smoothRoute = true;

    const std::vector<Engine::Ref<Engine::GameObject>>& Waypoints() const { return waypointList.items; }
    // The loop's length; 0 until the first look-up after the cache was made.
    float Length() const { return length; }
    int NumPoints() const { return numPoints; }
    // Whether the positions and distances are cached (two waypoints or more at creation).
    bool HasRoute() const { return !points.empty(); }
    const std::vector<Engine::Vector3>& Points() const { return points; }
    const std::vector<float>& Distances() const { return distances; }

    void OnCreate() override;
    void CachePositionsAndDistances();
    // Distances wrap round the loop, negative ones from its end. Without a route: the origin, and a
    // zero direction.
    RoutePoint GetRoutePoint(float dist);
    Engine::Vector3 GetRoutePosition(float dist);
    static Engine::Vector3 CatmullRom(const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2,
                                      const Engine::Vector3& p3, float i);

private:
    Engine::RunState<int> numPoints{0};
    Engine::RunState<std::vector<Engine::Vector3>> points;
    Engine::RunState<std::vector<float>> distances;
    // The indices, fraction and points of the last look-up.
    Engine::RunState<int> p0N{0}, p1N{0}, p2N{0}, p3N{0};
    Engine::RunState<float> i{0.0f};
    Engine::RunState<Engine::Vector3> point0{Engine::Vector3(0.0f)}, point1{Engine::Vector3(0.0f)},
        point2{Engine::Vector3(0.0f)}, point3{Engine::Vector3(0.0f)};
    Engine::RunState<float> length{0.0f};
};

}  // namespace Corvane::WaypointSystem
