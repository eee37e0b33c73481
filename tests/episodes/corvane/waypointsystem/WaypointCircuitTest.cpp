// Route look-ups on the test track's circuit: the closed loop's length, wrapping, the waypoints
// themselves, and straight lines between them when the route is not smoothed.
#include <gtest/gtest.h>

#include "episodes/corvane/waypointsystem/WaypointCircuit.h"
#include "tests/episodes/corvane/support/TrackWorld.h"

namespace CorvaneTest {
namespace {

using Engine::Vector3;

class Circuit : public TrackWorld {
protected:
    Circuit() {
        tuning.enemies = 0;
        tuning.playerDrives = false;
    }
    Corvane::WaypointSystem::WaypointCircuit& Route() const { return *track.circuit; }
    Vector3 Waypoint(std::size_t k) const { return Route().Waypoints()[k]->GetTransform().Position(); }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(Circuit, DistancesWrapRoundTheClosedLoopAndTheWaypointsLieOnIt) {
    Load();
    Corvane::WaypointSystem::WaypointCircuit& route = Route();
    const std::size_t n = route.Waypoints().size();
    ASSERT_EQ(route.Points().size(), n + 1);
    EXPECT_EQ(route.Points()[n], Waypoint(0));
    EXPECT_FLOAT_EQ(route.Distances()[0], 0.0f);
    EXPECT_FLOAT_EQ(route.Length(), route.Distances()[n]);

    ExpectNear(route.GetRoutePosition(0.0f), Waypoint(0), 1e-4f);
    // The loop runs along the chords between waypoints, a little shorter than the centre line.
    EXPECT_NEAR(route.Length(), TestTrack::Length(tuning), 2.0f);
    for (float d : {3.0f, 100.0f, 511.5f}) {
        SCOPED_TRACE(d);
        ExpectNear(route.GetRoutePosition(route.Length() + d), route.GetRoutePosition(d), 1e-3f);
        ExpectNear(route.GetRoutePosition(d - route.Length()), route.GetRoutePosition(d), 1e-3f);
    }
    ExpectNear(route.GetRoutePosition(-3.0f), route.GetRoutePosition(route.Length() - 3.0f), 1e-3f);
    for (std::size_t k = 1; k < n; ++k) ExpectNear(route.GetRoutePosition(route.Distances()[k]), Waypoint(k), 1e-3f);

    // The direction is along the route: the first straight runs north.
    const auto start = route.GetRoutePoint(50.0f);
    ExpectNear(start.Direction, Vector3(0, 0, 1), 1e-3f);
}

TEST_F(Circuit, AnUnsmoothedRouteRunsStraightBetweenWaypointsAndASmoothOneBulgesOutOnTheBends) {
    Load();
    Corvane::WaypointSystem::WaypointCircuit& route = Route();
    // A waypoint pair on the first bend: the chord's middle lies inside the arc.
    std::size_t k = 1;
    while (route.Points()[k].z <= tuning.straight / 2.0f + 1.0f) ++k;
    const float middle = (route.Distances()[k] + route.Distances()[k + 1]) / 2.0f;
    const Vector3 chord = (Waypoint(k) + Waypoint(k + 1)) * 0.5f;
    const float smoothRadius = Engine::Vector::Distance(route.GetRoutePosition(middle), Vector3(0, 0, tuning.straight / 2.0f));
    EXPECT_NEAR(smoothRadius, tuning.radius, 0.2f);
    route.smoothRoute = false;
    ExpectNear(route.GetRoutePosition(middle), chord, 1e-3f);
}

}  // namespace
}  // namespace CorvaneTest
