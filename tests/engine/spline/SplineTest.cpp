// Curves through points: hand-computed points and tangents, arc-length reading, per-point up, and the
// follower that carries an object along a placed path on its timeline.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timeline.h"

using Engine::Spline;
using Engine::SplineKind;
using Engine::SplinePoint;
using Engine::Vector3;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

Spline Through(std::initializer_list<Vector3> positions, SplineKind kind = SplineKind::CatmullRom) {
    std::vector<SplinePoint> points;
    for (const Vector3& p : positions) points.push_back({p, Vector3(0, 1, 0)});
    return Spline(points, kind);
}

}  // namespace

TEST(SplineTest, CatmullRomPassesItsPointsAndBendsAsComputedByHand) {
    // Ends continue by reflection: (-1,0,0) before the first point, (3,2,0) after the last.
    const Spline curve = Through({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 1, 0)});
    ASSERT_EQ(curve.SegmentCount(), 2);
    struct Case {
        float t;
        Vector3 point;
    };
    const Case cases[] = {
        {0.0f, Vector3(0, 0, 0)},
        {0.25f, Vector3(0.5f, -0.0625f, 0)},  // segment 0 at u = 1/2
        {0.5f, Vector3(1, 0, 0)},
        {1.0f, Vector3(2, 1, 0)},
        {-3.0f, Vector3(0, 0, 0)},  // outside the range: the ends
        {7.0f, Vector3(2, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectNear(curve.Evaluate(c.t), c.point);
    }
    // Tangents: half the span between the neighbours, made unit.
    ExpectNear(curve.Tangent(0.0f), Vector3(1, 0, 0));
    ExpectNear(curve.Tangent(0.5f), Engine::Vector::Normalize(Vector3(1, 0.5f, 0)));

    // Evenly spaced points in a line make an evenly paced straight curve.
    const Spline line = Through({Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, 2)});
    ExpectNear(line.Evaluate(0.25f), Vector3(0, 0, 0.5f));
    ExpectNear(line.Evaluate(0.6f), Vector3(0, 0, 1.2f));

    // Straight segments.
    const Spline linear = Through({Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(4, 0, 2)}, SplineKind::Linear);
    ExpectNear(linear.Evaluate(0.75f), Vector3(4, 0, 1));
    ExpectNear(linear.Tangent(0.75f), Vector3(0, 0, 1));
}

TEST(SplineTest, ArcLengthReadsUnevenlySpacedPointsByDistance) {
    // Points 1 and 2 apart along x: the parameter runs fast through the second segment, yet a
    // distance lands on the same x.
    const Spline curve = Through({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(3, 0, 0)});
    EXPECT_NEAR(curve.Length(), 3.0f, 1e-5f);
    EXPECT_NEAR(curve.ParameterAtDistance(1.0f), 0.5f, 1e-6f);
    for (float d : {0.3f, 1.0f, 1.7f, 2.0f, 2.9f}) {
        SCOPED_TRACE(d);
        EXPECT_NEAR(curve.SampleAtDistance(d).position.x, d, 2e-3f);
        EXPECT_NEAR(curve.DistanceAtParameter(curve.ParameterAtDistance(d)), d, 1e-4f);
    }
    EXPECT_NEAR(curve.SampleAtFraction(0.5f).position.x, 1.5f, 2e-3f);
    EXPECT_EQ(curve.ParameterAtDistance(-1.0f), 0.0f);
    EXPECT_EQ(curve.ParameterAtDistance(10.0f), 1.0f);

    // A quarter circle's length through its points is close to pi / 2 on a unit radius.
    std::vector<SplinePoint> arc;
    for (int i = 0; i <= 6; ++i) {
        const float a = Engine::Mathf::Pi / 2.0f * static_cast<float>(i) / 6.0f;
        arc.push_back({Vector3(std::sin(a), 0, std::cos(a)), Vector3(0, 1, 0)});
    }
    EXPECT_NEAR(Spline(arc).Length(), Engine::Mathf::Pi / 2.0f, 5e-3f);

    // Degenerate curves stand still.
    EXPECT_EQ(Spline().Length(), 0.0f);
    const Spline single({{Vector3(2, 3, 4), Vector3(0, 1, 0)}});
    ExpectNear(single.SampleAtFraction(0.7f).position, Vector3(2, 3, 4));
}

TEST(SplineTest, UpBlendsBetweenPointsAndIsSquareToTheTangent) {
    // Along z, rolling from up to right: half way the up leans 45 degrees.
    const Spline tube({{Vector3(0, 0, 0), Vector3(0, 1, 0)}, {Vector3(0, 0, 10), Vector3(1, 0, 0)}}, SplineKind::Linear);
    const Engine::SplineSample half = tube.SampleAtFraction(0.5f);
    ExpectNear(half.up, Engine::Vector::Normalize(Vector3(1, 1, 0)));
    ExpectNear(Engine::Quat::Rotate(half.Rotation(), Vector3(0, 0, 1)), Vector3(0, 0, 1));
    ExpectNear(Engine::Quat::Rotate(half.Rotation(), Vector3(0, 1, 0)), half.up);

    // An up given along the tangent falls back to the world's up made square to it.
    const Spline climb({{Vector3(0, 0, 0), Vector3(0, 1, 1)}, {Vector3(0, 1, 1), Vector3(0, 1, 1)}}, SplineKind::Linear);
    const Engine::SplineSample s = climb.SampleAtFraction(0.5f);
    EXPECT_NEAR(Engine::Vector::Dot(s.up, s.forward), 0.0f, 1e-5f);
    EXPECT_NEAR(Engine::Vector::Magnitude(s.up), 1.0f, 1e-5f);
}

TEST(SplineTest, BezierHelpersMatchTheCubicForm) {
    const Vector3 p0(0, 0, 0), p1(0, 0, 1), p2(1, 0, 2), p3(2, 0, 2);
    ExpectNear(Engine::Bezier::Point(p0, p1, p2, p3, 0.0f), p0);
    ExpectNear(Engine::Bezier::Point(p0, p1, p2, p3, 1.0f), p3);
    // At 1/2: (p0 + 3 p1 + 3 p2 + p3) / 8.
    ExpectNear(Engine::Bezier::Point(p0, p1, p2, p3, 0.5f), Vector3(0.625f, 0, 1.375f));
    ExpectNear(Engine::Bezier::Derivative(p0, p1, p2, p3, 0.0f), 3.0f * (p1 - p0));
    ExpectNear(Engine::Bezier::Derivative(p0, p1, p2, p3, 1.0f), 3.0f * (p3 - p2));
}

namespace {

class SplineFollowerTest : public ::testing::Test {
public:
    static Engine::WorldSettings Steps() {
        Engine::WorldSettings s;
        s.frameDelta = 0.02;
        s.fixedDelta = 0.02;
        return s;
    }
    SplineFollowerTest() {
        Engine::Log::Clear();
        clock = &world.CreateGameObject("Clocks").AddComponent<Engine::GlobalClock>();
        clock->SetKey("Level");
        // 200 units along z, placed 5 units up.
        Engine::GameObject& track = world.CreateGameObject("Track");
        track.GetTransform().SetPosition(Vector3(0, 5, 0));
        path = &track.AddComponent<Engine::SplinePath>();
        path->SetSpline(Through({Vector3(0, 0, 0), Vector3(0, 0, 100), Vector3(0, 0, 200)}));
        Engine::GameObject& runner = world.CreateGameObject("Runner");
        runner.AddComponent<Engine::Timeline>().SetGlobalClockKey("Level");
        follower = &runner.AddComponent<Engine::SplineFollower>();
        follower->path = path;
    }

    Engine::World world{Steps()};
    Engine::GlobalClock* clock = nullptr;
    Engine::SplinePath* path = nullptr;
    Engine::SplineFollower* follower = nullptr;
};

}  // namespace

TEST_F(SplineFollowerTest, AdvancesByItsBiasOnItsTimelineAndCarriesItsObject) {
    follower->SetVelocityBias(0.02f);
    world.RunFrames(10);
    // Not playing: placed at the start, facing along the path.
    ExpectNear(follower->GetTransform().Position(), Vector3(0, 5, 0));
    EXPECT_FALSE(follower->IsPlaying());

    follower->Play();
    world.RunFrames(50);  // one second
    EXPECT_NEAR(follower->Position(), 0.02f, 1e-5f);
    EXPECT_NEAR(follower->Distance(), 4.0f, 1e-3f);
    ExpectNear(follower->GetTransform().Position(), Vector3(0, 5, 4), 1e-3f);
    ExpectNear(follower->GetTransform().Forward(), Vector3(0, 0, 1));

    // Its clock stopped, it stands; at half speed it covers half.
    clock->SetLocalTimeScale(0.0f);
    world.RunFrames(50);
    EXPECT_NEAR(follower->Position(), 0.02f, 1e-5f);
    clock->SetLocalTimeScale(0.5f);
    world.RunFrames(50);
    EXPECT_NEAR(follower->Position(), 0.03f, 1e-5f);

    // Paused, it holds; a written position moves it at once, clamped to the path.
    follower->Pause();
    clock->SetLocalTimeScale(1.0f);
    world.RunFrames(20);
    EXPECT_NEAR(follower->Position(), 0.03f, 1e-5f);
    follower->SetPosition(follower->Position() - 0.5f);
    EXPECT_EQ(follower->Position(), 0.0f);
    ExpectNear(follower->GetTransform().Position(), Vector3(0, 5, 0));

    // At the end it stops there.
    follower->SetPosition(0.99f);
    follower->Play();
    world.RunFrames(100);
    EXPECT_EQ(follower->Position(), 1.0f);
    EXPECT_TRUE(follower->AtEnd());
    ExpectNear(follower->GetTransform().Position(), Vector3(0, 5, 200), 1e-3f);
}

TEST_F(SplineFollowerTest, AFollowerWhosePathIsGoneStaysPut) {
    follower->SetVelocityBias(0.1f);
    follower->Play();
    world.RunFrames(5);
    world.Destroy(path->GetGameObject());
    world.RunFrames(1);  // gone at the end of the frame
    const Vector3 before = follower->GetTransform().Position();
    world.RunFrames(10);
    EXPECT_FALSE(follower->path);
    EXPECT_EQ(follower->GetTransform().Position(), before);
}
