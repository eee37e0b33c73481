#pragma once
// A point of the track's path. Linked, it holds the cubic Bezier segment to its chosen successor as
// control points relative to its own position (start at 0, end at the successor), with its own
// rotation and the successor's; the boss follows these segments from module to module.
//
// A path follower stands on one waypoint at a time through a Rider; while any rider stands on a
// waypoint of a module, the track builder does not take that module back, since that would unlink
// the path under the follower.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "engine/math/Math.h"
#include "episodes/thalvor/environment/ModuleType.h"

namespace Thalvor::Environment {

class Waypoint : public Engine::Component {
public:
    // A follower's place on the path: standing on a waypoint counts as a rider on it until it boards
    // another, leaves, or goes itself. A copy stands nowhere.
    class Rider {
    public:
        Rider() = default;
        Rider(const Rider&) : Rider() {}
        Rider& operator=(const Rider&) = delete;
        ~Rider() { Leave(); }

        void Board(Waypoint* waypoint);
        void Leave();
        Waypoint* Current() const { return at.Get(); }

    private:
        Engine::Handle<Waypoint> at;
    };

    // Possible successors, one chosen at random when linking.
    std::vector<Engine::Ref<Waypoint>> nextWaypointObjects;
    Engine::RunState<Engine::Handle<Waypoint>> previousWaypoint;
    Engine::RunState<Engine::Handle<Waypoint>> nextWaypoint;
    Engine::Vector3 startPoint{0.0f}, midPoint1{0.0f}, midPoint2{0.0f}, endPoint{0.0f};
    Engine::Quaternion startRotation{1.0f, 0.0f, 0.0f, 0.0f}, endRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool connected = false;
    // Tangent length of the segments at this waypoint, as a share of their length.
    float smoothCurve = 0.3f;
    Engine::Vector2 freeRoomXY{1.0f, 1.0f};
    int randomNextWaypoint = 0;
    int splineSteps = 10;
    Engine::RunState<bool> gameRunning{false};
    bool ready = true;
    ModuleType moduleType = ModuleType::Tunnel;

    void OnCreate() override;
    void OnBegin() override;

    // Chooses a successor and computes the segment to it; false without successors.
    bool connectNextWaypointObjects();
    void clearNextWaypoints();
    // Recomputes the segment to the successor, then the successor's, along the chain to its end.
    void updateWaypointLocation();

    // Whether the segment to the successor can be followed: a successor other than this waypoint,
    // some way off. A follower holds still where this is false.
    bool HasSegment() const;
    // Followers standing on this waypoint now.
    int Riders() const { return riders; }

    static Engine::Vector3 GetPoint(const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2,
                                    const Engine::Vector3& p3, float t);
    static Engine::Vector3 GetFirstDerivative(const Engine::Vector3& p0, const Engine::Vector3& p1,
                                              const Engine::Vector3& p2, const Engine::Vector3& p3, float t);

private:
    // The segment to `next` from here, as offsets.
    void ComputeSegmentTo(const Waypoint& next);

    Engine::RunState<int> riders{0};
};

}  // namespace Thalvor::Environment
