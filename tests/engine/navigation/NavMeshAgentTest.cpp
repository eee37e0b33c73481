#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timeline.h"
#include "tests/engine/navigation/NavFixture.h"

using Engine::NavMeshAgent;
using Engine::Vector3;
using NavTest::YardTest;

namespace {

bool InsideWall(const Vector3& p) { return std::abs(p.x) < 5.0f && std::abs(p.z) < 0.5f; }

float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(YardTest, SceneSetUpBuildsTheMeshBeforeItsAgentsArePlaced) {
    world.GetRegistry().Register("Walkers", [](Engine::Scene& s) {
        NavTest::BuildYard(s);
        Engine::GameObject& walker = s.CreateGameObject("Walker");
        walker.GetTransform().SetPosition(Vector3(3, 0, -6));
        walker.AddComponent<NavMeshAgent>();
    });
    world.GetSceneManager().UnloadSceneAsync("Yard");
    world.RunFrames(3);
    ASSERT_FALSE(nav().HasMesh());  // the yard's mesh went with the yard
    Engine::Scene& walkers = *world.GetSceneManager().LoadScene("Walkers");
    ASSERT_TRUE(nav().HasMesh());
    EXPECT_GT(nav().PolygonCount(), 0);
    std::vector<NavMeshAgent*> found;
    world.FindObjectsOfType(found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0]->IsOnNavMesh());
    EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Warning).empty());
    (void)walkers;
}

TEST_F(YardTest, PathAndWalkGoAroundTheObstacle) {
    const Vector3 from(0, 0, -5), to(0, 0, 5);
    const auto path = nav().CalculatePath(from, to);
    ASSERT_GE(path.size(), 3u);  // start, at least one corner past a wall end, goal
    bool passedAnEnd = false;
    for (const Vector3& corner : path) passedAnEnd = passedAnEnd || std::abs(corner.x) >= 5.0f;
    EXPECT_TRUE(passedAnEnd);

    NavMeshAgent& agent = Agent("Walker", from);
    ASSERT_TRUE(agent.SetDestination(to));
    world.RunFrames(1);
    EXPECT_GT(agent.RemainingDistance(), 10.0f);  // longer than the straight line through the wall
    for (int frame = 0; frame < 60 * 20 && Flat(agent.GetTransform().Position(), to) > 0.1f; ++frame) {
        world.RunFrames(1);
        ASSERT_FALSE(InsideWall(agent.GetTransform().Position())) << "frame " << frame;
    }
    EXPECT_LT(Flat(agent.GetTransform().Position(), to), 0.1f);
    EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 0.2f);
}

struct PlaceCase {
    const char* name;
    Vector3 at;
    bool onMesh;
    const char* where = "";  // as the warning gives it
};

class Placing : public YardTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Placing, EnablingSnapsOntoTheMeshOrLeavesTheAgentOff) {
    const PlaceCase& c = GetParam();
    NavMeshAgent& agent = Agent("Walker", c.at);
    EXPECT_EQ(agent.IsOnNavMesh(), c.onMesh);
    if (c.onMesh) {
        // Snapped: the transform stands on the floor, within the placement distance of where it was.
        EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 0.2f);
        EXPECT_LE(Flat(agent.GetTransform().Position(), c.at), 1.0f);
        EXPECT_TRUE(agent.SetDestination(Vector3(5, 0, 5)));
        return;
    }
    EXPECT_EQ(agent.GetTransform().Position(), c.at);  // left where it was
    EXPECT_TRUE(Engine::Log::Contains(std::string("NavMeshAgent on 'Walker' is off the navigation mesh: nothing of it is near ") +
                                      c.where + "."));
    EXPECT_FALSE(agent.SetDestination(Vector3(5, 0, 5)));
    EXPECT_TRUE(Engine::Log::Contains(
        "NavMeshAgent on 'Walker': a destination needs an active agent placed on the navigation mesh."));
    // A warp onto the mesh places it.
    EXPECT_TRUE(agent.Warp(Vector3(5, 0, -5)));
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(agent.SetDestination(Vector3(5, 0, 5)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Placing,
    ::testing::Values(PlaceCase{"OnTheFloor", Vector3(3, 0, -6), true},
                      PlaceCase{"HoveringJustAbove", Vector3(3, 1.5f, -6), true},
                      PlaceCase{"SlightlyOffTheEdge", Vector3(10.2f, 0, 3), true},
                      PlaceCase{"HighAbove", Vector3(3, 6, -6), false, "(3, 6, -6)"},
                      PlaceCase{"FarOutside", Vector3(40, 0, 0), false, "(40, 0, 0)"},
                      PlaceCase{"BelowTheFloor", Vector3(3, -3.5f, -6), false, "(3, -3.5, -6)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(YardTest, DisablingTakesTheAgentOffAndEnablingSnapsItBack) {
    NavMeshAgent& agent = Agent("Walker", Vector3(-6, 0, -6));
    ASSERT_TRUE(agent.SetDestination(Vector3(6, 0, -6)));
    world.RunFrames(30);
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), Vector3(0.0f));
    const Vector3 left = agent.GetTransform().Position();
    world.RunFrames(30);
    EXPECT_EQ(agent.GetTransform().Position(), left);
    agent.GetTransform().SetPosition(Vector3(2, 1, 7));
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());  // the old destination is forgotten
    EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 0.2f);
}

TEST_F(YardTest, WithTheTransformUpdateOffTheAgentSimulatesAndNextPositionIsWritable) {
    NavMeshAgent& agent = Agent("Walker", Vector3(-6, 0.8f, -6));
    agent.updatePosition = false;
    agent.speed = 2.0f;
    // Adding it placed it at once, transform and all: place it again with the switch off.
    agent.SetEnabled(false);
    agent.GetTransform().SetPosition(Vector3(-6, 0.8f, -6));
    agent.SetEnabled(true);
    const Vector3 start = agent.NextPosition();
    EXPECT_NEAR(start.y, 0.0f, 0.2f);                                   // the simulation snapped...
    EXPECT_EQ(agent.GetTransform().Position(), Vector3(-6, 0.8f, -6));  // ...the transform did not
    ASSERT_TRUE(agent.SetDestination(Vector3(6, 0, -6)));
    Vector3 last = agent.NextPosition();
    for (int i = 0; i < 60; ++i) {
        world.RunFrames(1);
        const Vector3 next = agent.NextPosition();
        EXPECT_LE(Flat(next, last), 2.0f / 60.0f + 1e-4f);  // never faster than its speed
        last = next;
    }
    EXPECT_GT(last.x, start.x + 1.0f);
    EXPECT_EQ(agent.GetTransform().Position(), Vector3(-6, 0.8f, -6));
    EXPECT_GT(agent.Velocity().x, 0.0f);

    // Writing it moves the simulated agent along the mesh, and walls stop it.
    agent.SetNextPosition(Vector3(last.x, 0, -3));
    EXPECT_NEAR(agent.NextPosition().z, -3.0f, 0.05f);
    agent.SetNextPosition(Vector3(0, 0, 0));  // into the wall
    EXPECT_FALSE(InsideWall(agent.NextPosition()));
    EXPECT_LT(agent.NextPosition().z, -0.5f);
    // The destination holds: the agent walks on from where it was put.
    world.RunFrames(60 * 10);
    EXPECT_LT(Flat(agent.NextPosition(), Vector3(6, 0, -6)), 0.1f);
}

TEST_F(YardTest, ATransformFollowingNextPositionEachFrameArrivesWithTheAgent) {
    // What a root-motion callback does: the transform is placed at the simulated position.
    NavMeshAgent& agent = Agent("Walker", Vector3(0, 0, -5));
    agent.updatePosition = false;
    ASSERT_TRUE(agent.SetDestination(Vector3(0, 0, 5)));
    for (int i = 0; i < 60 * 20; ++i) {
        world.RunFrames(1);
        agent.GetTransform().SetPosition(agent.NextPosition());
        ASSERT_FALSE(InsideWall(agent.GetTransform().Position()));
    }
    EXPECT_LT(Flat(agent.GetTransform().Position(), Vector3(0, 0, 5)), 0.1f);
}

TEST_F(YardTest, SpeedAccelerationAndStoppingDistanceShapeTheWalk) {
    NavMeshAgent& agent = Agent("Walker", Vector3(-8, 0, -5));
    agent.speed = 2.0f;
    agent.acceleration = 4.0f;
    agent.stoppingDistance = 1.5f;
    ASSERT_TRUE(agent.SetDestination(Vector3(8, 0, -5)));
    world.RunFrames(1);
    EXPECT_LE(glm::length(agent.Velocity()), 4.0f / 60.0f + 1e-4f);  // one frame of acceleration
    world.RunFrames(59);
    EXPECT_NEAR(glm::length(agent.Velocity()), 2.0f, 0.05f);  // at full speed after half a second
    world.RunFrames(60 * 10);
    const float left = Flat(agent.GetTransform().Position(), Vector3(8, 0, -5));
    EXPECT_LE(left, 1.5f);
    EXPECT_GT(left, 0.5f);
    EXPECT_LT(glm::length(agent.Velocity()), 1e-3f);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_LE(agent.RemainingDistance(), 1.5f);
}

TEST_F(YardTest, AStoppedAgentBrakesKeepsItsPathAndResumes) {
    NavMeshAgent& agent = Agent("Walker", Vector3(-8, 0, -5));
    ASSERT_TRUE(agent.SetDestination(Vector3(8, 0, -5)));
    world.RunFrames(60);
    agent.SetIsStopped(true);
    world.RunFrames(60);
    const Vector3 held = agent.GetTransform().Position();
    world.RunFrames(30);
    EXPECT_LT(Flat(agent.GetTransform().Position(), held), 1e-3f);
    EXPECT_TRUE(agent.HasPath());
    agent.SetIsStopped(false);
    world.RunFrames(60 * 8);
    EXPECT_LT(Flat(agent.GetTransform().Position(), Vector3(8, 0, -5)), 0.1f);
}

TEST_F(YardTest, UpdateRotationTurnsTowardTheWalkAtTheAngularSpeed) {
    NavMeshAgent& agent = Agent("Walker", Vector3(-8, 0, -5));
    agent.angularSpeed = 90.0f;
    ASSERT_TRUE(agent.SetDestination(Vector3(8, 0, -5)));  // +x: a quarter turn from facing +z
    world.RunFrames(30);
    const float yaw = Engine::Quat::EulerAngles(agent.GetTransform().Rotation()).y;
    EXPECT_GT(yaw, 10.0f);
    EXPECT_LE(yaw, 45.0f + 0.5f);  // half a second at 90 degrees a second
    world.RunFrames(60);
    EXPECT_NEAR(Engine::Quat::EulerAngles(agent.GetTransform().Rotation()).y, 90.0f, 1.0f);
}

TEST_F(YardTest, AgentsKeepApartAndEveryRunRepeatsExactly) {
    const auto run = [] {
        NavTest::Yard yard;
        std::vector<NavMeshAgent*> crowd;
        for (int i = 0; i < 6; ++i) crowd.push_back(&yard.Agent(std::string("A") + std::to_string(i), Vector3(-6.0f + 2.0f * i, 0, -7)));
        for (NavMeshAgent* a : crowd) a->SetDestination(Vector3(0, 0, 6));
        yard.world.RunFrames(60 * 15);
        std::vector<Vector3> out;
        for (NavMeshAgent* a : crowd) out.push_back(a->GetTransform().Position());
        return out;
    };
    const auto first = run();
    EXPECT_EQ(first, run());
    for (std::size_t i = 0; i < first.size(); ++i)
        for (std::size_t j = i + 1; j < first.size(); ++j) EXPECT_GT(Flat(first[i], first[j]), 0.6f) << i << "," << j;
}

// A crowd chasing one point packs round it, as the arena's melee enemies do round the player (seven at
// the game's cap, four times as many in the benchmark's largest arena): avoidance, separation and the
// crowd's collision pass keep every two agents at least their two radii apart at every frame of the
// press. The library takes at most 32 candidates a neighbour query, so a pack much larger than this
// can overlap.
struct PackCase {
    const char* name;
    int agents;
    float radius;
};

class PackedCrowd : public YardTest, public ::testing::WithParamInterface<PackCase> {};

TEST_P(PackedCrowd, NoTwoAgentsOverlapWhileTheyPressRoundOnePoint) {
    const PackCase& c = GetParam();
    std::vector<NavMeshAgent*> crowd;
    for (int i = 0; i < c.agents; ++i) {
        NavMeshAgent& a = Agent("Packed", Vector3(-8.0f + 2.0f * (i % 9), 0, -9.0f + 1.5f * (i / 9)));
        a.radius = c.radius;
        crowd.push_back(&a);
    }
    const Vector3 target(0, 0, -5);
    for (NavMeshAgent* a : crowd) ASSERT_TRUE(a->SetDestination(target));
    float closest = 1e9f;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        world.Step();
        // Re-sent as a chasing enemy re-paths, so nobody settles for having arrived.
        if (frame % 30 == 29)
            for (NavMeshAgent* a : crowd) a->SetDestination(target);
        if (frame < 60 * 2) continue;
        for (std::size_t i = 0; i < crowd.size(); ++i)
            for (std::size_t j = i + 1; j < crowd.size(); ++j)
                closest = std::min(closest, Flat(crowd[i]->NextPosition(), crowd[j]->NextPosition()) / (2.0f * c.radius));
    }
    EXPECT_GE(closest, 1.0f) << "closest two, in their radii";
}

INSTANTIATE_TEST_SUITE_P(Table, PackedCrowd,
                         ::testing::Values(PackCase{"SevenEnemies", 7, 0.4f}, PackCase{"TwentyEightEnemies", 28, 0.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(YardTest, AnAgentWalksOnItsObjectsTimelineStandingStillWhileItsClockIsStopped) {
    auto& clock = scene->CreateGameObject("Clocks").AddComponent<Engine::GlobalClock>();
    clock.SetKey("Level");
    NavMeshAgent& timed = Agent("Timed", Vector3(-8, 0, -5));
    timed.GetGameObject().AddComponent<Engine::Timeline>().SetGlobalClockKey("Level");
    NavMeshAgent& free = Agent("Free", Vector3(-8, 0, 5));
    timed.speed = free.speed = 2.0f;
    ASSERT_TRUE(timed.SetDestination(Vector3(8, 0, -5)));
    ASSERT_TRUE(free.SetDestination(Vector3(8, 0, 5)));
    world.RunFrames(60);
    const float before = timed.GetTransform().Position().x;
    ASSERT_GT(glm::length(timed.Velocity()), 1.5f);

    // Stopped: the agent holds its place while one without a timeline walks on.
    clock.SetLocalTimeScale(0.0f);
    const float freeBefore = free.GetTransform().Position().x;
    world.RunFrames(60);
    EXPECT_FLOAT_EQ(timed.GetTransform().Position().x, before);
    EXPECT_LT(glm::length(timed.Velocity()), 1e-6f);
    EXPECT_NEAR(free.GetTransform().Position().x - freeBefore, 2.0f, 0.3f);

    // Half speed: it picks up where it stopped, at once at half the pace; then at the full pace again.
    clock.SetLocalTimeScale(0.5f);
    world.RunFrames(60);
    EXPECT_NEAR(timed.GetTransform().Position().x - before, 1.0f, 0.1f);
    clock.SetLocalTimeScale(1.0f);
    const float resumed = timed.GetTransform().Position().x;
    world.RunFrames(60);
    EXPECT_NEAR(timed.GetTransform().Position().x - resumed, 2.0f, 0.1f);
}

}  // namespace
