#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/navigation/NavFixture.h"

using Engine::NavMeshSourceKind;
using Engine::Vector3;

namespace {

// A yard whose floor, wall and surface settings a test may change between two loads.
struct YardPlan {
    Vector3 floorSize{20, 1, 20};
    Vector3 wallCentre{0, 1, 0};
    Engine::NavMeshBuildSettings settings;
};

void BuildPlanned(Engine::Scene& scene, const YardPlan& plan) {
    NavTest::Block(scene, "Floor", Vector3(0, -0.5f, 0), plan.floorSize, NavMeshSourceKind::Walkable);
    NavTest::Block(scene, "Wall", plan.wallCentre, Vector3(10, 2, 1), NavMeshSourceKind::Obstacle);
    scene.CreateGameObject("Navigation").AddComponent<Engine::NavMeshSurface>(plan.settings);
}

// What a test compares of a mesh: its polygons and the path across the wall.
struct Seen {
    std::vector<std::vector<Vector3>> polygons;
    std::vector<Vector3> path;
    bool operator==(const Seen&) const = default;
};

struct PlannedYard {
    PlannedYard() {
        Engine::Log::Clear();
        world.GetRegistry().Register("Yard", [this](Engine::Scene& scene) { BuildPlanned(scene, plan); });
    }

    // Loads the yard, reads its mesh, and unloads it again, as a level comes and goes.
    Seen LoadAndLeave() {
        Seen seen;
        if (!world.GetSceneManager().LoadScene("Yard")) return seen;
        seen.polygons = nav().Polygons();
        seen.path = nav().CalculatePath(Vector3(-6, 0, -6), Vector3(6, 0, 6));
        world.GetSceneManager().UnloadSceneAsync("Yard");
        world.RunFrames(3);
        return seen;
    }

    Engine::NavMesh& nav() { return world.GetSubsystem<Engine::NavMesh>(); }

    YardPlan plan;
    Engine::World world;
};

TEST(NavMeshReuse, ALevelLoadedAgainOnTheSameFloorGetsTheSameMeshWithoutVoxelising) {
    PlannedYard yard;
    const Seen first = yard.LoadAndLeave();
    ASSERT_FALSE(first.polygons.empty());
    ASSERT_GE(first.path.size(), 3u);  // round an end of the wall
    EXPECT_FALSE(yard.nav().HasMesh());  // the mesh went with the level; what it was made of stays
    const Seen second = yard.LoadAndLeave();
    EXPECT_EQ(second, first);
    EXPECT_EQ(yard.nav().MeshesVoxelised(), 1);
    // Another world builds its own, the same.
    PlannedYard other;
    EXPECT_EQ(other.LoadAndLeave(), first);
    EXPECT_EQ(other.nav().MeshesVoxelised(), 1);
    EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty());
}

// Whatever a mesh is made of changed between the loads: the second load voxelises again, and gets
// the mesh a world that never saw the first yard builds.
struct Change {
    const char* name;
    void (*apply)(YardPlan&);
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class NavMeshChangedFloor : public ::testing::TestWithParam<Change> {};

TEST_P(NavMeshChangedFloor, IsVoxelisedAgainIntoTheNewFloorsMesh) {
    PlannedYard yard;
    const Seen first = yard.LoadAndLeave();
    GetParam().apply(yard.plan);
    const Seen second = yard.LoadAndLeave();
    EXPECT_EQ(yard.nav().MeshesVoxelised(), 2);
    EXPECT_NE(second.polygons, first.polygons);
    PlannedYard fresh;
    fresh.plan = yard.plan;
    EXPECT_EQ(fresh.LoadAndLeave(), second);
    // And the first floor again is the first mesh, from what the world kept.
    yard.plan = YardPlan{};
    EXPECT_EQ(yard.LoadAndLeave(), first);
    EXPECT_EQ(yard.nav().MeshesVoxelised(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, NavMeshChangedFloor,
    ::testing::Values(Change{"WallMoved", [](YardPlan& p) { p.wallCentre.z = 4.0f; }},
                      Change{"FloorWidened", [](YardPlan& p) { p.floorSize.x = 24.0f; }},
                      Change{"AgentRadius", [](YardPlan& p) { p.settings.agentRadius = 1.0f; }},
                      Change{"CellSize", [](YardPlan& p) { p.settings.cellSize = 0.25f; }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace
