// Many navigation agents crossing an arena-sized floor around a central tower: time per frame and heap
// allocations per steady frame (the goal is none). Agents are re-sent every half second, as enemies
// re-path when the player moves.
//
// BM_NavigationCrowd/n/avoidance: the same crowd stepped through the engine and by the navigation
// library alone, on a mesh of the same floor and obstacles built with the same settings, in turn in
// one loop: the time per agent of each, and "ratio", the engine's over the library's. The library's
// crowd takes the agents' parameters the engine gives them, with the library's default avoidance of 75
// samples and neighbours within 12 radii (avoidance 0), or its "good" preset of 45 samples and
// neighbours within 8 radii, its suggestion (avoidance 1), or the engine's own choice (avoidance 2):
// the "good" preset, and the "medium" one of 22 samples for an agent with more than three neighbours.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "bench/AllocationScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"

namespace {

using Engine::Vector3;

// The transform holds the box's centre, so the walkable top lies half the height above it: a
// centre at y = -0.5 with height 1 puts the floor's surface at y = 0.
void Block(Engine::Scene& scene, const Vector3& centre, const Vector3& size, Engine::NavMeshSourceKind kind) {
    Engine::GameObject& o = scene.CreateGameObject("Block");
    o.GetTransform().SetPosition(centre);
    o.AddComponent<Engine::BoxCollider>().SetSize(size);
    o.AddComponent<Engine::NavMeshSource>(kind);
}

// One list of these feeds both sides: Arena turns each into a scene object and BuildArenaMesh
// reads the numbers directly, so a change to the layout reaches both meshes and the comparison
// stays fair.
struct Box {
    Vector3 centre, size;
    Engine::NavMeshSourceKind kind;
};
// The floor, the tower and four low walls.
std::vector<Box> ArenaBoxes() {
    // The floor must stay first: BuildArenaMesh takes the front box as the ground and treats the
    // rest as obstacles, whatever their kind.
    std::vector<Box> boxes{{Vector3(3, -0.5f, -6), Vector3(84, 1, 132), Engine::NavMeshSourceKind::Walkable},
                           {Vector3(0, 5, 0), Vector3(6, 10, 6), Engine::NavMeshSourceKind::Obstacle}};
    // The walls stand at x = -20, -7, 6 and 19, across the way from the start rows (z = 40 and
    // down) to the tower.
    for (int i = 0; i < 4; ++i)
        boxes.push_back({Vector3(-20.0f + 13.0f * i, 1, 15), Vector3(4, 2, 1), Engine::NavMeshSourceKind::Obstacle});
    return boxes;
}
// Rows of 24, 2.5 m apart, each further row 3 m nearer the tower. The division i / 24 is a
// whole-number one: agent 25 starts at x = -27.5, z = 37.
Vector3 StartPosition(int i) { return Vector3(-30.0f + 2.5f * static_cast<float>(i % 24), 0, 40.0f - 3.0f * (i / 24)); }
// The player walks round the tower; the enemies follow.
Vector3 Target(int frame) {
    // A new corner every 30 frames, in the order (6, -6), (6, 6), (-6, -6), (-6, 6) for x and z,
    // repeating after 120. Each lies 3 m clear of the tower's sides, which reach only to 3.
    const int leg = (frame / 30) % 4;
    return Vector3(leg < 2 ? 6.0f : -6.0f, 0, (leg % 2) ? 6.0f : -6.0f);
}
constexpr float AgentSpeed = 2.0f;

// The engine's side of the comparison. The world owns the agents; the vector only points at them,
// so it is good for as long as the scene stays loaded.
struct Arena {
    Engine::World world;
    std::vector<Engine::NavMeshAgent*> agents;
    int frame = 0;

    explicit Arena(int count) {
        Engine::Log::Clear();
        world.GetRegistry().Register("Arena", [count](Engine::Scene& scene) {
            for (const Box& box : ArenaBoxes()) Block(scene, box.centre, box.size, box.kind);
            scene.CreateGameObject("Navigation").AddComponent<Engine::NavMeshSurface>();
            for (int i = 0; i < count; ++i) {
                Engine::GameObject& enemy = scene.CreateGameObject("Enemy" + std::to_string(i));
                enemy.GetTransform().SetPosition(StartPosition(i));
                auto& agent = enemy.AddComponent<Engine::NavMeshAgent>();
                agent.speed = AgentSpeed;
                agent.stoppingDistance = 1.0f;
                // The agent leaves its transform alone, so Frame has to copy the position over
                // itself.
                agent.updatePosition = false;
            }
        });
        world.GetSceneManager().LoadScene("Arena");
        world.FindObjectsOfType(agents);
        // Four target legs are run before anything is measured, so the crowd is already moving.
        // The counter then stands at 120, a multiple of 30, so the first measured frame sends
        // destinations.
        for (int i = 0; i < 120; ++i) Frame();
    }

    void Frame() {
        // The interval matches the length of a leg in Target, so each send carries a new corner.
        // Change one and the other must follow, here and in DetourArena::Frame.
        if (frame % 30 == 0)
            for (auto* agent : agents) agent->SetDestination(Target(frame));
        world.Step();
        // Runs after the step, because only then does NextPosition hold this frame's result.
        for (auto* agent : agents) agent->GetTransform().SetPosition(agent->NextPosition());
        ++frame;
    }
};

void BM_NavigationFrame(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        arena.Frame();
        allocations += scope.Allocations();
    }
    // An average over all frames, so rare allocations show as fractions: one allocation at each
    // re-send, every 30 frames, would read about 0.033.
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavigationFrame)->Arg(14)->Arg(64)->Arg(200)->Unit(benchmark::kMicrosecond);

// Each iteration makes and destroys a whole Arena with no agents, so the time covers the world,
// the scene load and the 120 empty warm-up frames as well as the mesh.
void BM_NavigationMeshBuild(benchmark::State& state) {
    for (auto _ : state) {
        Arena arena(0);
        benchmark::DoNotOptimize(arena.world.GetSubsystem<Engine::NavMesh>().PolygonCount());
    }
}
BENCHMARK(BM_NavigationMeshBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor and obstacles as the engine builds them from boxes (its default settings).
dtNavMesh* BuildArenaMesh() {
    const Engine::NavMeshBuildSettings s;
    const std::vector<Box> boxes = ArenaBoxes();
    const Box& floor = boxes.front();
    const Vector3 lo = floor.centre - floor.size * 0.5f, hi = floor.centre + floor.size * 0.5f;
    // The floor's top face.
    const float verts[] = {lo.x, hi.y, lo.z, lo.x, hi.y, hi.z, hi.x, hi.y, hi.z, hi.x, hi.y, lo.z};
    const int tris[] = {0, 1, 2, 0, 2, 3};
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // World lengths become whole cells, rounded to the cautious side: height and radius up, climb
    // down. With cells of 0.2, for instance, a radius of 0.5 becomes 3 cells, not 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are divided by the area of a cell, not its side, since Recast counts regions in cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    // Copies three floats from the address of x, which relies on x, y and z lying one after
    // another in Vector3.
    rcVcopy(cfg.bmin, &lo.x);
    rcVcopy(cfg.bmax, &hi.x);
    cfg.bmin[1] = hi.y - 1.0f;
    cfg.bmax[1] = hi.y + s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    rcContext ctx(false);
    rcHeightfield* solid = rcAllocHeightfield();
    rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    // The triangles are flat, so they are marked walkable outright, with no slope test.
    unsigned char areas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
    rcRasterizeTriangles(&ctx, verts, 4, tris, areas, 2, *solid, cfg.walkableClimb);
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact);
    for (std::size_t i = 1; i < boxes.size(); ++i) {
        const Vector3 bmin = boxes[i].centre - boxes[i].size * 0.5f, bmax = boxes[i].centre + boxes[i].size * 0.5f;
        const float hull[] = {bmin.x, bmin.y, bmin.z, bmin.x, bmin.y, bmax.z, bmax.x, bmin.y, bmax.z, bmax.x, bmin.y, bmin.z};
        // Obstacles are cut out of the floor by footprint instead of being rasterised, so no
        // walkable surface appears on their tops. The range starts a climb and a cell below the
        // base, so that the floor's own surface at that height falls inside it despite rounding.
        rcMarkConvexPolyArea(&ctx, hull, 4, bmin.y - s.agentMaxClimb - cfg.ch, bmax.y, RC_NULL_AREA, *compact);
    }
    // Must follow the marking above: the agent's radius is then kept clear of the obstacles as
    // well as of the floor's edge. The distance field and regions build on the eroded result.
    rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact);
    rcBuildDistanceField(&ctx, *compact);
    rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    rcContourSet* contours = rcAllocContourSet();
    rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours);
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys);
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail);
    // Recast leaves the flags to the caller. The filters in DetourArena include only flag 1, so a
    // polygon left at 0 would be invisible to every query.
    for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = 1;
    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts of the same names in the
    // configuration.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    dtCreateNavMeshData(&params, &data, &size);
    // The tile data holds its own copy of what it needs, so the intermediate results can go now.
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
    dtNavMesh* mesh = dtAllocNavMesh();
    // The flag hands the data to the mesh, which frees it when the mesh itself is freed.
    mesh->init(data, size, DT_TILE_FREE_DATA);
    return mesh;
}

// The same floor, obstacles and agents on the navigation library alone, the crowd stepped by a
// sixtieth of a second.
class DetourArena {
public:
    DetourArena(int count, int avoidance) : mesh(BuildArenaMesh()) {
        const Engine::NavMeshBuildSettings s;
        query = dtAllocNavMeshQuery();
        query->init(mesh, 2048);
        filter.setIncludeFlags(1);
        filter.setExcludeFlags(0);
        crowd = dtAllocCrowd();
        crowd->init(s.maxAgents, s.maxAgentRadius, mesh);
        // The crowd plans with its own filter, separate from the one Snap uses. Agents use number
        // 0, as their zeroed parameters say.
        crowd->getEditableFilter(0)->setIncludeFlags(1);
        crowd->getEditableFilter(0)->setExcludeFlags(0);
        if (avoidance >= 1) {
            // Starts from the library's defaults and changes only the sampling. The samples are
            // (divisions x rings + 1) x depth: (7 x 2 + 1) x 3 = 45 here, and (5 x 2 + 1) x 2 = 22
            // for the medium set below.
            dtObstacleAvoidanceParams good = *crowd->getObstacleAvoidanceParams(0);
            good.velBias = 0.5f;
            good.adaptiveDivs = 7;
            good.adaptiveRings = 2;
            good.adaptiveDepth = 3;
            crowd->setObstacleAvoidanceParams(0, &good);
            dtObstacleAvoidanceParams medium = good;
            medium.adaptiveDivs = 5;
            medium.adaptiveDepth = 2;
            crowd->setObstacleAvoidanceParams(1, &medium);
        }
        byDensity = avoidance == 2;
        // An agent as the engine makes it from NavMeshAgent's defaults and the benchmark's speed.
        dtCrowdAgentParams ap;
        std::memset(&ap, 0, sizeof(ap));
        ap.radius = 0.5f;
        ap.height = 2.0f;
        ap.maxAcceleration = 8.0f;
        ap.maxSpeed = AgentSpeed;
        // With a radius of 0.5 this is 4 m or, for the default avoidance, 6 m.
        ap.collisionQueryRange = ap.radius * (avoidance >= 1 ? 8.0f : 12.0f);
        ap.pathOptimizationRange = ap.radius * 30.0f;
        ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        ap.separationWeight = 2.0f;
        for (int i = 0; i < count; ++i) {
            float at[3];
            dtPolyRef ref = 0;
            // A start with no mesh near it gets no agent.
            if (!Snap(StartPosition(i), ref, at)) continue;
            crowd->addAgent(at, &ap);
        }
        for (int i = 0; i < 120; ++i) Frame();
    }
    ~DetourArena() {
        // The crowd and the query both refer to the mesh, so it goes last.
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    DetourArena(const DetourArena&) = delete;
    DetourArena& operator=(const DetourArena&) = delete;

    void Frame() {
        if (frame % 30 == 0) {
            float at[3];
            dtPolyRef ref = 0;
            if (Snap(Target(frame), ref, at))
                for (int i = 0; i < crowd->getAgentCount(); ++i)
                    if (crowd->getAgent(i)->active) crowd->requestMoveTarget(i, ref, at);
        }
        if (byDensity)
            for (int i = 0; i < crowd->getAgentCount(); ++i) {
                const dtCrowdAgent* a = crowd->getAgent(i);
                if (!a->active) continue;
                dtCrowdAgentParams p = a->params;
                // The neighbours are those found by the previous update, so the choice trails by a
                // frame. Three neighbours keep set 0, four switch to set 1.
                p.obstacleAvoidanceType = a->nneis > 3 ? 1 : 0;
                crowd->updateAgentParameters(i, &p);
            }
        crowd->update(1.0f / 60.0f, nullptr);
        ++frame;
    }

private:
    bool Snap(const Vector3& p, dtPolyRef& ref, float* out) const {
        const float centre[3] = {p.x, p.y, p.z};
        // Half-extents: the search reaches 1 m to each side and 2 m up and down.
        const float extents[3] = {1.0f, 2.0f, 1.0f};
        // The query can succeed without finding a polygon, leaving the reference at 0, so both are
        // tested.
        return dtStatusSucceed(query->findNearestPoly(centre, extents, &filter, &ref, out)) && ref != 0;
    }
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    bool byDensity = false;
    int frame = 0;
};

void BM_NavigationCrowd(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // Both crowds finish their warm-up here, outside the timing, and reach the loop at frame 120,
    // so they chase the same target in every iteration.
    Arena engine(count);
    DetourArena detour(count, static_cast<int>(state.range(1)));
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, detourTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine.Frame();
        const auto t1 = Clock::now();
        detour.Frame();
        const auto t2 = Clock::now();
        engineTime += t1 - t0;
        detourTime += t2 - t1;
    }
    const double frames = static_cast<double>(state.iterations());
    const auto perAgent = [&](Clock::duration d) {
        // For example, 80 ms over 1000 frames with 40 agents is 80000 / 1000 / 40 = 2
        // microseconds.
        return std::chrono::duration<double, std::micro>(d).count() / frames / count;
    };
    state.counters["engine_us/agent"] = perAgent(engineTime);
    state.counters["detour_us/agent"] = perAgent(detourTime);
    state.counters["ratio"] = static_cast<double>(engineTime.count()) / static_cast<double>(detourTime.count());
}
BENCHMARK(BM_NavigationCrowd)
    ->ArgsProduct({{10, 40, 200}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
