/*
 * Builds a Detour navigation mesh from a scene's enabled, non-trigger colliders and walks a crowd
 * of agents on it. A build gathers triangles and footprints, takes a kept tile or voxelises a new
 * one, loads it, makes the crowd, then places the registered agents again. Each agent entry
 * carries an index into the crowd, -1 while the agent is off the mesh, and the agent component
 * holds the same number. A step feeds timeline scale, outside moves and stopping distance into the
 * crowd, updates it once, then writes transforms. The agent reads go straight through that index,
 * so they need a placed agent.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/timecontrol/Timeline.h"

namespace Engine {

namespace {

// Size of the query's node pool. A search that needs more nodes ends with the path found so far
// instead of failing.
constexpr int MaxQueryNodes = 2048;
// Bounds both the polygons and the straight points of one CalculatePath call.
constexpr int MaxPathPolys = 256;
// Corners looked up at once by AgentRemainingDistance, which adds a straight line for whatever
// lies beyond them.
constexpr int MaxCorners = 16;
// A voxel grid beyond this many columns is refused rather than built for seconds.
constexpr long long MaxGridColumns = 16LL * 1024 * 1024;
// BuildTile sets this flag on walkable polygons, and the filters of the queries and of the crowd
// both ask for it. A polygon without it can be neither snapped to nor crossed.
constexpr unsigned short WalkableFlag = 1;
// Floors whose meshes a world keeps for when their level loads again.
constexpr std::size_t MaxKeptTiles = 4;
// The crowd's avoidance settings, and how many neighbours make a crowd.
constexpr unsigned char SparseAvoidance = 0;
// These two numbers are slots in the crowd's avoidance table: MakeCrowd fills them and StepAgents
// picks one for each agent at every step.
constexpr unsigned char CrowdedAvoidance = 1;
// Compared with "more than": an agent with 3 neighbours keeps the sparse setting, the fourth
// switches it to the crowded one.
constexpr int CrowdedNeighbours = 3;

// A triangle list in the flat layout Recast reads directly: three floats a vertex, three indices a
// triangle, wound so that the normal decides which side is walkable.
struct Geometry {
    std::vector<float> verts;
    std::vector<int> tris;

    int VertexCount() const { return static_cast<int>(verts.size() / 3); }
    int TriangleCount() const { return static_cast<int>(tris.size() / 3); }
    // Returns the index of the new vertex: the first call leaves 3 floats, so one vertex, and
    // gives 0.
    int Add(const Vector3& v) {
        verts.push_back(v.x);
        verts.push_back(v.y);
        verts.push_back(v.z);
        return VertexCount() - 1;
    }
    Vector3 At(int i) const {
        const auto k = static_cast<std::size_t>(i) * 3;
        return Vector3(verts[k], verts[k + 1], verts[k + 2]);
    }
    // Recast takes (v1 - v0) x (v2 - v0) as the face normal; wind the triangle so it points along `out`.
    void Triangle(int a, int b, int c, const Vector3& out) {
        // Reads the three corners back from verts, so they must have been added first. Swapping b
        // and c turns the normal round. A dot of exactly zero, such as a vertical triangle tested
        // against up, keeps the order it came in.
        const Vector3 n = glm::cross(At(b) - At(a), At(c) - At(a));
        if (glm::dot(n, out) < 0.0f) std::swap(b, c);
        tris.push_back(a);
        tris.push_back(b);
        tris.push_back(c);
    }
};

// The obstacle's footprint as a convex polygon on the ground plane, and its height range.
struct Obstacle {
    // Corners in order round the outline, with every y set to ymin, since the height range is
    // passed to Recast apart from the outline. BuildTile leaves out a hull of fewer than three
    // points (nine floats), which encloses no area.
    std::vector<float> hull;  // x, y, z triples
    // World heights. BuildTile closes floor from ymin less the climb and one cell height, so that
    // the floor the obstacle stands on falls inside the range. With ymin 0, climb 0.4 and cell
    // height 0.2 the range starts at -0.6.
    float ymin = 0.0f;
    float ymax = 0.0f;
};

// Bit 0 of the corner number picks the high x, bit 1 the high y, bit 2 the high z. For a box of
// size (2, 4, 6) centred on 0, corner 5 (binary 101) is (1, -2, 3) before the transform. Each
// corner is transformed by itself, so a turned box keeps its true outline.
void BoxCorners(const Transform& t, const Vector3& center, const Vector3& size, Vector3 (&corners)[8]) {
    const Vector3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 local(center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                            center.z + ((i & 4) ? h.z : -h.z));
        corners[i] = t.TransformPoint(local);
    }
}

// Numbers the corners by the same bits as BoxCorners, because AddBox finds its faces by those
// bits. The box is aligned to the world axes.
void WorldBoxCorners(const Bounds& b, Vector3 (&corners)[8]) {
    const Vector3 lo = b.Min(), hi = b.Max();
    for (int i = 0; i < 8; ++i)
        corners[i] = Vector3((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
}

// Adds 8 shared vertices and 12 triangles. The corners must come in the bit order of BoxCorners.
// Each face is wound away from the middle of the box, so the result does not depend on whether the
// transform mirrored the corners.
void AddBox(Geometry& g, const Vector3 (&corners)[8]) {
    int v[8];
    Vector3 centre(0.0f);
    for (int i = 0; i < 8; ++i) {
        v[i] = g.Add(corners[i]);
        centre += corners[i];
    }
    centre /= 8.0f;
    // Faces by the corner bits they share: x (1), y (2), z (4), each low and high.
    static constexpr int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    // Each row goes round the edge of its face, so the triangles 0-1-2 and 0-2-3 of the row cover
    // the quad without overlapping.
    for (const auto& f : faces) {
        const Vector3 faceCentre = (corners[f[0]] + corners[f[1]] + corners[f[2]] + corners[f[3]]) * 0.25f;
        const Vector3 out = faceCentre - centre;
        g.Triangle(v[f[0]], v[f[1]], v[f[2]], out);
        g.Triangle(v[f[0]], v[f[2]], v[f[3]], out);
    }
}

// Appends the mesh in world space, with its own indices shifted past the vertices already there.
void AddMesh(Geometry& g, const Transform& t, const MeshCollider& mesh) {
    const auto& vertices = mesh.Vertices();
    const auto& indices = mesh.Indices();
    // Taken before the vertices are added, so it is where this mesh starts: after one box of 8
    // vertices, mesh index 2 becomes vertex 10.
    const int base = g.VertexCount();
    for (const Vector3& v : vertices) g.Add(t.TransformPoint(v));
    const int n = static_cast<int>(vertices.size());
    // Only whole triples count: five indices give one triangle, and the last two are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // An index outside this mesh would, once shifted, name another collider's vertex or run
        // past the array, so that triangle is dropped and the rest of the mesh kept.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        // Either side of a content mesh may be its top: floors face up.
        g.Triangle(base + a, base + b, base + c, Vector3(0, 1, 0));
    }
}

// Twice the signed area of the triangle o, a, b seen on the x-z plane. Footprint uses only the
// sign, which tells which way the path turns at a; zero means the three lie on one line or two of
// them coincide.
float Cross2(const Vector3& o, const Vector3& a, const Vector3& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

// Builds the convex hull on the x-z plane by sorting the points and tracing one side forwards and
// the other backwards. The points come by value because they are sorted in place. A concave shape
// has its hollows filled, so nothing walks into them.
Obstacle Footprint(std::vector<Vector3> points) {
    Obstacle o;
    // Starts the range inside out, so the first point sets both ends.
    o.ymin = std::numeric_limits<float>::max();
    o.ymax = std::numeric_limits<float>::lowest();
    for (const auto& p : points) {
        o.ymin = std::min(o.ymin, p.y);
        o.ymax = std::max(o.ymax, p.y);
    }
    std::sort(points.begin(), points.end(),
              [](const Vector3& a, const Vector3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    // Twice the point count is room enough for both passes before any point is dropped.
    std::vector<Vector3> hull(points.size() * 2);
    std::size_t k = 0;
    // First side, from the lowest x to the highest. A point that makes no strict turn is popped,
    // which also removes duplicates: the 8 corners of an axis-aligned box stand in pairs one above
    // the other and leave 4 hull points.
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross2(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // Second side, back to the start. t is one past the end of the first side, so popping here
    // cannot eat into the side already finished.
    for (std::size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross2(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f) --k;
        hull[k++] = points[i - 1];
    }
    // The way back ends on the point it began with, so the last entry repeats the first and is cut
    // off.
    hull.resize(k > 0 ? k - 1 : 0);
    for (const auto& p : hull) {
        o.hull.push_back(p.x);
        o.hull.push_back(o.ymin);
        o.hull.push_back(p.z);
    }
    return o;
}

// World points whose hull becomes an obstacle's footprint: the true corners of a box, the vertices
// of a mesh, and for other shapes the corners of the world bounds, which can cover more ground
// than the shape itself.
std::vector<Vector3> ColliderPoints(const Collider& c) {
    std::vector<Vector3> points;
    const Transform& t = c.GetTransform();
    if (c.Shape() == ColliderShape::Box) {
        const auto& box = static_cast<const BoxCollider&>(c);
        Vector3 corners[8];
        BoxCorners(t, box.Center(), box.Size(), corners);
        points.assign(std::begin(corners), std::end(corners));
    } else if (c.Shape() == ColliderShape::Mesh) {
        for (const Vector3& v : static_cast<const MeshCollider&>(c).Vertices()) points.push_back(t.TransformPoint(v));
    } else {
        Vector3 corners[8];
        WorldBoxCorners(c.GetBounds(), corners);
        points.assign(std::begin(corners), std::end(corners));
    }
    return points;
}

// Adds a collider as floor geometry. Shapes other than box and mesh are walked on as the box of
// their world bounds, so their floor is its flat top.
void AddWalkable(Geometry& g, const Collider& c) {
    const Transform& t = c.GetTransform();
    Vector3 corners[8];
    switch (c.Shape()) {
        case ColliderShape::Box: {
            const auto& box = static_cast<const BoxCollider&>(c);
            BoxCorners(t, box.Center(), box.Size(), corners);
            AddBox(g, corners);
            break;
        }
        case ColliderShape::Mesh: AddMesh(g, t, static_cast<const MeshCollider&>(c)); break;
        default:
            WorldBoxCorners(c.GetBounds(), corners);
            AddBox(g, corners);
            break;
    }
}

// Recast's own log goes nowhere: failures are reported by the stage that failed.
class QuietContext : public rcContext {
public:
    // False turns off both logging and timing in the context.
    QuietContext() : rcContext(false) {}
};

// Owns what each Recast stage makes, so BuildTile can return from any stage without cleaning up.
// Stages not reached stay null, which the free functions accept.
struct RecastOutput {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~RecastOutput() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

void Copy(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vector3 ToVector(const float* v) { return Vector3(v[0], v[1], v[2]); }

// A mesh as Detour stores it (one tile), with its polygon count.
struct TileData {
    std::vector<unsigned char> bytes;
    // Kept beside the bytes, so Build can report the count of a reused tile without looking into
    // Detour's format.
    int polygons = 0;
};

// Everything a tile's build reads, bit for bit: the settings that shape it, the walkable triangles
// and the obstacles' footprints. Equal words make equal tiles.
std::vector<std::uint32_t> TileKey(const Geometry& walkable, const std::vector<Obstacle>& obstacles, const NavMeshBuildSettings& s) {
    // Settings left out of the key, such as the agent limit and the placement distances, do not
    // shape the tile, so changing only those still reuses it. The order of the geometry counts:
    // the same colliders gathered in another order give another key.
    std::vector<std::uint32_t> key;
    // Compares bits, not values: 0.0 and -0.0 make different keys, which costs at most a needless
    // voxelisation and never a wrong match.
    const auto add = [&key](float value) { key.push_back(std::bit_cast<std::uint32_t>(value)); };
    const auto count = [&key](std::size_t n) { key.push_back(static_cast<std::uint32_t>(n)); };
    for (float value : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight, s.minRegionArea})
        add(value);
    // Each list is preceded by its length. Without it the end of one list and the start of the
    // next could be cut differently and still give the same words.
    count(walkable.verts.size());
    for (float v : walkable.verts) add(v);
    count(walkable.tris.size());
    for (int t : walkable.tris) key.push_back(static_cast<std::uint32_t>(t));
    count(obstacles.size());
    for (const Obstacle& o : obstacles) {
        count(o.hull.size());
        for (float v : o.hull) add(v);
        add(o.ymin);
        add(o.ymax);
    }
    return key;
}

// Voxelises the geometry and makes the tile of its walkable floor. Null on success, else why not.
const char* BuildTile(const Geometry& walkable, const std::vector<Obstacle>& obstacles, const NavMeshBuildSettings& s, TileData& tile) {
    // Stages run in a fixed order, each reading what the last one made: heightfield, compact
    // field, regions, outlines, polygons, height detail, Detour tile. The tile is written only
    // once everything has succeeded.
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    // The floor of 0.01 keeps the divisions below away from zero and negative cells.
    cfg.cs = std::max(0.01f, s.cellSize);
    cfg.ch = std::max(0.01f, s.cellHeight);
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // World sizes become whole cells, rounded against the agent: height and radius up, climb down.
    // With both cell sizes 0.3, a height of 2.0 becomes 7 cells, a climb of 0.4 becomes 1 and a
    // radius of 0.5 becomes 2. Recast needs a height of at least 3.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch)));
    cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / cfg.cs)));
    // World lengths and areas turned into cells: at a cell size of 0.25 the longest edge is 48
    // cells.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // An area divides by the cell size twice: at a cell size of 0.25, a minimum of 2 square units
    // is 32 cells. Islands smaller than this are removed, and regions under the merge size are
    // joined to a neighbour where possible.
    cfg.minRegionArea = static_cast<int>(std::max(0.0f, s.minRegionArea) / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
    // Detour refuses tiles whose polygons have more corners than this.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(walkable.verts.data(), walkable.VertexCount(), cfg.bmin, cfg.bmax);
    // Raises the top of the grid, so the room an agent takes up on the highest floor lies inside
    // it.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Widened before multiplying, because the product of two int sizes could overflow and slip
    // under the limit. The limit equals 4096 by 4096 columns, a square of 1024 units a side at a
    // cell size of 0.25.
    if (static_cast<long long>(cfg.width) * cfg.height > MaxGridColumns)
        return "the walkable area is too large for the cell size";

    QuietContext ctx;
    RecastOutput out;
    out.solid = rcAllocHeightfield();
    if (!out.solid || !rcCreateHeightfield(&ctx, *out.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return "the voxel grid could not be made";
    // Every triangle starts unwalkable, and the call below marks only those within the slope
    // limit. The steep ones are still voxelised, so they stand as solid walls.
    std::vector<unsigned char> areas(static_cast<std::size_t>(walkable.TriangleCount()), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, walkable.verts.data(), walkable.VertexCount(),
                            walkable.tris.data(), walkable.TriangleCount(), areas.data());
    if (!rcRasterizeTriangles(&ctx, walkable.verts.data(), walkable.VertexCount(), walkable.tris.data(), areas.data(),
                              walkable.TriangleCount(), *out.solid, cfg.walkableClimb))
        return "the geometry could not be voxelised";
    // The order matters. The first filter lets agents step onto low things such as kerbs, the
    // second removes edges with too deep a drop, and run the other way round the first could make
    // such edges walkable again. The third removes spots without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *out.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *out.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *out.solid);
    out.compact = rcAllocCompactHeightfield();
    if (!out.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *out.solid, *out.compact))
        return "the voxel grid could not be compacted";
    // Obstacles before the erosion, so the agent radius is kept clear of them as of walls.
    for (const Obstacle& o : obstacles)
        if (o.hull.size() >= 9)
            rcMarkConvexPolyArea(&ctx, o.hull.data(), static_cast<int>(o.hull.size() / 3),
                                 o.ymin - s.agentMaxClimb - cfg.ch, o.ymax, RC_NULL_AREA, *out.compact);
    // Shrinks the floor by the agent radius, so that afterwards an agent can be treated as a point
    // at its centre. It has to come before the regions, which are cut from what is left.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *out.compact)) return "the agent radius could not be kept";
    // The regions grow along the distance field, so that is made first. The border size is 0
    // because the whole floor is a single tile with no neighbours to join.
    if (!rcBuildDistanceField(&ctx, *out.compact) ||
        !rcBuildRegions(&ctx, *out.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return "the walkable regions could not be found";
    out.contours = rcAllocContourSet();
    if (!out.contours ||
        !rcBuildContours(&ctx, *out.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *out.contours))
        return "the region outlines could not be traced";
    out.polys = rcAllocPolyMesh();
    if (!out.polys || !rcBuildPolyMesh(&ctx, *out.contours, cfg.maxVertsPerPoly, *out.polys))
        return "the polygons could not be made";
    // The polygons alone only roughly follow the ground, so heights are sampled again from the
    // compact field, which must still be alive here.
    out.detail = rcAllocPolyMeshDetail();
    if (!out.detail ||
        !rcBuildPolyMeshDetail(&ctx, *out.polys, *out.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *out.detail))
        return "the polygon heights could not be sampled";
    // Tested here to give a telling reason, since Detour would refuse an empty mesh without one.
    if (out.polys->npolys == 0) return "no walkable polygon is left once the agent radius is kept";
    // Polygons of other areas get no flag at all, which shuts them out of both filters.
    for (int i = 0; i < out.polys->npolys; ++i)
        out.polys->flags[i] = out.polys->areas[i] == RC_WALKABLE_AREA ? WalkableFlag : 0;

    // The parameters only point into the arrays of out. Detour copies what it needs into its own
    // block, so out may be freed on return.
    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = out.polys->verts;
    params.vertCount = out.polys->nverts;
    params.polys = out.polys->polys;
    params.polyAreas = out.polys->areas;
    params.polyFlags = out.polys->flags;
    params.polyCount = out.polys->npolys;
    params.nvp = out.polys->nvp;
    params.detailMeshes = out.detail->meshes;
    params.detailVerts = out.detail->verts;
    params.detailVertsCount = out.detail->nverts;
    params.detailTris = out.detail->tris;
    params.detailTriCount = out.detail->ntris;
    // These three are in world units, unlike their cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, out.polys->bmin);
    rcVcopy(params.bmax, out.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets nearest-polygon searches skip most of the tile instead of testing each
    // polygon.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return "the mesh data could not be made";
    // The block comes from Detour's allocator, so it is copied into the vector and given back with
    // dtFree.
    tile.bytes.assign(data, data + size);
    dtFree(data);
    tile.polygons = out.polys->npolys;
    return nullptr;
}

// The enabled colliders of the scene's active objects under an enabled NavMeshSource: the walkable
// ones' triangles and the obstacles' footprints.
void GatherSources(Scene& scene, Geometry& walkable, std::vector<Obstacle>& obstacles) {
    // The objects are visited in scene order, which fixes the order of the vertices and with it
    // the tile's key.
    std::vector<GameObject*> objects;
    scene.GetAllObjects(objects);
    std::vector<Collider*> colliders;
    for (GameObject* object : objects) {
        if (!object->ActiveInHierarchy()) continue;
        colliders.clear();
        object->GetComponents<Collider>(colliders);
        for (Collider* c : colliders) {
            // Triggers have no solid surface, so they are neither floor nor obstacle.
            if (!c->Enabled() || c->IsTrigger()) continue;
            const NavMeshSource* source = object->GetComponentInParent<NavMeshSource>();
            // A collider without a source takes no part. If the source that was found is disabled
            // the collider is left out too, and no further source is looked for.
            if (!source || !source->Enabled()) continue;
            if (source->kind == NavMeshSourceKind::Walkable)
                AddWalkable(walkable, *c);
            else
                obstacles.push_back(Footprint(ColliderPoints(*c)));
        }
    }
}

}  // namespace

// Holds the Detour objects behind the NavMesh class. The mesh, query and crowd live and die
// together through Reset, while the kept tiles outlast it and serve later builds.
struct NavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    // Used for this class's own queries. The crowd has a filter of its own, which MakeCrowd sets
    // to the same flags.
    dtQueryFilter filter;
    int polygons = 0;
    // Scratch for path corners, so stepping allocates nothing.
    float corners[MaxCorners * 3] = {};
    // Each call to AgentRemainingDistance overwrites all three arrays, so nothing in them may be
    // relied on after another call.
    unsigned char cornerFlags[MaxCorners] = {};
    dtPolyRef cornerPolys[MaxCorners] = {};

    // The tiles this world has built, by what each was built from, the one used last at the end: a level
    // loaded again on the same floor takes its tile from here instead of voxelising the floor again.
    // Kept by the world, so two worlds never share one; a few floors at most.
    struct Kept {
        std::vector<std::uint32_t> key;
        TileData tile;
    };
    std::vector<Kept> kept;
    // Counts successful voxelisations only, so a build served by a kept tile leaves it unchanged.
    int meshesVoxelised = 0;

    // Looks a tile up and marks it as the latest used by moving it to the end: finding A in [A, B,
    // C] leaves [B, C, A]. The pointer holds only until the list changes again. Null when no key
    // matches.
    const TileData* KeptTile(const std::vector<std::uint32_t>& key) {
        auto it = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) { return k.key == key; });
        if (it == kept.end()) return nullptr;
        std::rotate(it, it + 1, kept.end());
        return &kept.back().tile;
    }
    // With four tiles held, the front one, unused for longest, makes room. The key must not be in
    // the list yet, which TakeTile ensures by looking first.
    const TileData& Keep(std::vector<std::uint32_t> key, TileData tile) {
        if (kept.size() >= MaxKeptTiles) kept.erase(kept.begin());
        kept.push_back({std::move(key), std::move(tile)});
        return kept.back().tile;
    }

    // The tile of this geometry: the kept one if this world built it before, else voxelised now.
    // Null on success, else why not.
    const char* TakeTile(const Geometry& walkable, const std::vector<Obstacle>& obstacles, const NavMeshBuildSettings& s,
                         const TileData*& tile) {
        // A failed build is not remembered, so the same geometry is voxelised and refused again
        // next time. The key is moved into the list only after success.
        std::vector<std::uint32_t> key = TileKey(walkable, obstacles, s);
        tile = KeptTile(key);
        if (tile) return nullptr;
        TileData made;
        if (const char* why = BuildTile(walkable, obstacles, s, made)) return why;
        ++meshesVoxelised;
        tile = &Keep(std::move(key), std::move(made));
        return nullptr;
    }

    // The mesh and its query, made from the tile.
    const char* Load(const TileData& tile) {
        // Detour links the tile's polygons inside the bytes it is given and frees them with the mesh: it
        // gets a copy, the kept tile stays as Recast made it.
        const int size = static_cast<int>(tile.bytes.size());
        // Must come from dtAlloc, because Detour releases it with dtFree.
        auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        if (!data) return "the mesh could not be loaded";
        std::memcpy(data, tile.bytes.data(), tile.bytes.size());
        mesh = dtAllocNavMesh();
        // The mesh owns the bytes only once init has succeeded, so on failure they are freed here.
        // The mesh object itself stays in its field for Build to release through Reset, as does
        // everything made before a later failure.
        if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
            dtFree(data);
            return "the mesh could not be loaded";
        }
        query = dtAllocNavMeshQuery();
        if (!query || dtStatusFailed(query->init(mesh, MaxQueryNodes))) return "the mesh could not be queried";
        return nullptr;
    }

    // The crowd that walks the agents on the mesh, and its avoidance settings.
    const char* MakeCrowd(const NavMeshBuildSettings& s) {
        // The crowd is sized once for a fixed number of agents and a largest radius. AgentParams
        // clamps each agent to that same radius.
        crowd = dtAllocCrowd();
        if (!crowd || !crowd->init(std::max(1, s.maxAgents), std::max(0.01f, s.maxAgentRadius), mesh))
            return "the crowd could not be made";
        // Filter 0 is the one AgentParams assigns to every agent.
        dtQueryFilter* crowdFilter = crowd->getEditableFilter(0);
        crowdFilter->setIncludeFlags(WalkableFlag);
        crowdFilter->setExcludeFlags(0);
        // Local avoidance tests sampled velocities against each neighbour and nearby wall, so an agent costs
        // samples times neighbours. The library's default takes 75 samples an agent a step; its "good"
        // setting 45 (7 directions, 2 rings, 3 refinements) steers as well at little more than half the
        // cost. An agent in a crowd (more than CrowdedNeighbours near it) uses the library's "medium"
        // setting, 22 samples (5 directions, 2 rings, 2 refinements): six neighbours then cost what three do
        // at 45 samples, so the cost an agent stays flat however many gather.
        dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
        // Starts from the library's own values, so whatever is not set here keeps its default. The
        // second set below reuses this one and changes only the directions and the refinements.
        avoidance.velBias = 0.5f;
        avoidance.adaptiveDivs = 7;
        avoidance.adaptiveRings = 2;
        avoidance.adaptiveDepth = 3;
        crowd->setObstacleAvoidanceParams(SparseAvoidance, &avoidance);
        avoidance.adaptiveDivs = 5;
        avoidance.adaptiveDepth = 2;
        crowd->setObstacleAvoidanceParams(CrowdedAvoidance, &avoidance);
        return nullptr;
    }

    Impl() {
        filter.setIncludeFlags(WalkableFlag);
        filter.setExcludeFlags(0);
    }
    ~Impl() { Reset(); }
    // Frees the crowd and the query before the mesh they point to. Nulling the pointers makes a
    // second call harmless, and the free functions accept null.
    void Reset() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        crowd = nullptr;
        query = nullptr;
        mesh = nullptr;
        polygons = 0;
    }

    // Searches a box reaching halfExtents each way from the position. Detour reports success with
    // a reference of 0 when the box holds no polygon, so both are tested. On false, nearest is
    // left as it was.
    bool Nearest(const Vector3& position, const Vector3& halfExtents, dtPolyRef& ref, Vector3& nearest) const {
        if (!query) return false;
        float center[3], extents[3], point[3];
        Copy(position, center);
        Copy(halfExtents, extents);
        ref = 0;
        if (dtStatusFailed(query->findNearestPoly(center, extents, &filter, &ref, point)) || ref == 0) return false;
        nearest = ToVector(point);
        return true;
    }
};

NavMesh::NavMesh(World&) : impl(std::make_unique<Impl>()) {}

// Defined here because deleting Impl needs its full type.
NavMesh::~NavMesh() = default;

// Needs a current world; each world has its own mesh.
NavMesh& NavMesh::Get() { return World::Current()->GetSubsystem<NavMesh>(); }

// The crowd is the last thing a build makes, and a failed build resets it, so a crowd means that
// the mesh and the query exist too.
bool NavMesh::HasMesh() const { return impl->crowd != nullptr; }
int NavMesh::PolygonCount() const { return impl->polygons; }
int NavMesh::MeshesVoxelised() const { return impl->meshesVoxelised; }

// Reads tile 0, the only one, and follows each polygon's indices into the tile's vertex triples.
// Returns an empty list when there is no mesh.
std::vector<std::vector<Vector3>> NavMesh::Polygons() const {
    std::vector<std::vector<Vector3>> polygons;
    const dtNavMesh* mesh = impl->mesh;
    const dtMeshTile* tile = mesh ? mesh->getTile(0) : nullptr;
    if (!tile || !tile->header) return polygons;
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        std::vector<Vector3>& corners = polygons.emplace_back();
        for (int j = 0; j < poly.vertCount; ++j) corners.push_back(ToVector(&tile->verts[poly.verts[j] * 3]));
    }
    return polygons;
}

// With a component given, clears only a mesh that component built: if A built, then B built over
// it, a later Clear(A) leaves B's mesh alone. Null clears in any case. Agents stay registered, off
// the mesh, and are placed again by the next build.
void NavMesh::Clear(Component* who) {
    if (who && owner.Get() != who) return;
    impl->Reset();
    owner = Handle<Component>();
    for (Entry& e : agents) {
        // The crowd is already gone, so the indices are just dropped. The agent pointer is
        // followed only while the handle says the component is alive.
        e.crowdIndex = -1;
        if (e.component) e.agent->crowdIndex = -1;
    }
}

bool NavMesh::Build(Scene& scene, const NavMeshBuildSettings& s, Component* who) {
    // Where the active agents stand now, to place them on the new mesh.
    std::vector<Vector3> standing;
    // One position for each entry, dead ones included, so the two lists match by index in
    // ReplaceAll. It has to be read before Clear takes the agents off the old crowd.
    for (const Entry& e : agents) standing.push_back(e.component ? e.agent->NextPosition() : Vector3(0.0f));
    Clear();
    // Stored before building, because Snap and AgentParams read the settings when the agents are
    // placed, and they stay in force even if the build fails.
    settings = s;
    owner = Handle<Component>(who);

    Geometry walkable;
    std::vector<Obstacle> obstacles;
    GatherSources(scene, walkable, obstacles);
    // Drops whatever was half made. ReplaceAll then finds no crowd, so each living agent logs that
    // it is off the mesh but keeps its entry.
    const auto fail = [&](const char* why) {
        Log::ErrorFormat("Navigation mesh of scene \"{0}\" was not built: {1}.", scene.Name(), why);
        impl->Reset();
        ReplaceAll(standing);
        return false;
    };
    // Tested first, since the grid's bounds are computed from the vertices and need at least one.
    if (walkable.TriangleCount() == 0) return fail("no walkable source");
    // Points into the list of kept tiles, and stays valid because nothing is added to that list
    // before the last use below.
    const TileData* tile = nullptr;
    if (const char* why = impl->TakeTile(walkable, obstacles, s, tile)) return fail(why);
    if (const char* why = impl->Load(*tile)) return fail(why);
    if (const char* why = impl->MakeCrowd(s)) return fail(why);
    impl->polygons = tile->polygons;
    ReplaceAll(standing);
    return true;
}

// The list must match agents by index, so no agent may join or leave between taking the positions
// and this call.
void NavMesh::ReplaceAll(const std::vector<Vector3>& standing) {
    for (std::size_t i = 0; i < agents.size(); ++i)
        if (agents[i].component) Place(agents[i], standing[i]);
}

namespace {

// Turns the component's fields into crowd parameters. StepAgents calls it afresh for every placed
// agent, so a changed speed or radius takes effect at the next step.
dtCrowdAgentParams AgentParams(const NavMeshAgent& agent, const NavMeshBuildSettings& s) {
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof(p));
    // Not above the largest radius the crowd was made for, and not zero, as the ranges below are
    // multiples of it: a radius of 0.5 looks for neighbours within 4 units and for path shortcuts
    // within 15.
    p.radius = std::clamp(agent.radius, 0.01f, std::max(0.01f, s.maxAgentRadius));
    p.height = std::max(0.01f, agent.height);
    p.maxAcceleration = std::max(0.0f, agent.acceleration);
    p.maxSpeed = std::max(0.0f, agent.speed);
    // Neighbours and walls are looked for within 8 radii (the library's suggestion), so a dense crowd
    // gives each agent no more candidates than a sparse one does near it.
    p.collisionQueryRange = p.radius * 8.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // The default choice; StepAgents raises it for an agent with many neighbours.
    p.obstacleAvoidanceType = SparseAvoidance;
    p.separationWeight = 2.0f;
    p.queryFilterType = 0;
    return p;
}

}  // namespace

// Finds the mesh point for a position within the placement distances, using the horizontal one for
// both x and z. Both placing agents and choosing destinations go through here. The 64-bit
// reference holds a Detour reference of either width.
bool NavMesh::Snap(const Vector3& position, std::uint64_t& ref, Vector3& nearest) const {
    const Vector3 extents(settings.placementHorizontal, settings.placementVertical, settings.placementHorizontal);
    dtPolyRef found = 0;
    const bool ok = impl->Nearest(position, extents, found, nearest);
    ref = found;
    return ok;
}

// Matches the address and a living handle together. A destroyed agent's entry can linger until the
// next step, and a new agent may be created at the same address, so the address alone could find
// the wrong entry.
NavMesh::Entry* NavMesh::Find(const NavMeshAgent& agent) {
    for (Entry& e : agents)
        if (e.agent == &agent && e.component) return &e;
    return nullptr;
}

const NavMesh::Entry* NavMesh::Find(const NavMeshAgent& agent) const {
    for (const Entry& e : agents)
        if (e.agent == &agent && e.component) return &e;
    return nullptr;
}

// Puts an entry into the crowd at the mesh point nearest to the position. Any target is dropped,
// so a destination has to be requested again. On false the entry stays registered with index -1,
// and a later build or warp can still place it.
bool NavMesh::Place(Entry& e, const Vector3& position) {
    NavMeshAgent& agent = *e.agent;
    // Gives up the old slot first, so an agent can be moved even when the crowd is full.
    Unplace(e);
    if (!impl->crowd) {
        Log::WarningFormat("NavMeshAgent on '{0}' is off the navigation mesh: the world has none.", agent.Name());
        return false;
    }
    std::uint64_t ref = 0;
    Vector3 nearest(0.0f);
    if (!Snap(position, ref, nearest)) {
        Log::WarningFormat("NavMeshAgent on '{0}' is off the navigation mesh: nothing of it is near ({1}, {2}, {3}).",
                           agent.Name(), position.x, position.y, position.z);
        return false;
    }
    float at[3];
    Copy(nearest, at);
    const dtCrowdAgentParams params = AgentParams(agent, settings);
    const int index = impl->crowd->addAgent(at, &params);
    if (index < 0) {
        Log::ErrorFormat("NavMeshAgent on '{0}' is off the navigation mesh: the crowd is full ({1} agents).",
                         agent.Name(), settings.maxAgents);
        return false;
    }
    e.crowdIndex = index;
    // A new crowd agent has no velocity and has not been scaled yet; FollowTimeline applies the
    // real scale at the next step.
    e.timeScale = 1.0f;
    e.heldVelocity = Vector3(0.0f);
    agent.crowdIndex = index;
    agent.arrived = false;
    if (agent.updatePosition) agent.GetTransform().SetPosition(nearest);
    // Read back from the transform instead of copying nearest, so that the exact comparison in
    // StepAgents sees no move where nobody made one.
    agent.lastWritten = agent.GetTransform().Position();
    agent.wroteTransform = agent.updatePosition;
    return true;
}

// Works on entries without a place, after the crowd is gone and for dead components: each part is
// guarded by itself.
void NavMesh::Unplace(Entry& e) {
    if (e.crowdIndex >= 0 && impl->crowd) impl->crowd->removeAgent(e.crowdIndex);
    e.crowdIndex = -1;
    e.targetRef = 0;
    if (e.component) e.agent->crowdIndex = -1;
}

// Registers the agent once; adding it again only places it anew. The entry is kept even if placing
// fails, so an agent added before the mesh exists is picked up by the next build.
bool NavMesh::AddAgent(NavMeshAgent& agent, const Vector3& position) {
    Entry* e = Find(agent);
    if (!e) {
        agents.push_back(Entry{Handle<Component>(&agent), &agent});
        e = &agents.back();
    }
    return Place(*e, position);
}

// Matches by address alone and clears the agent's index itself, because Unplace does not touch the
// agent once its handle is dead. Unknown agents are ignored.
void NavMesh::RemoveAgent(NavMeshAgent& agent) {
    for (std::size_t i = 0; i < agents.size(); ++i) {
        if (agents[i].agent != &agent) continue;
        Unplace(agents[i]);
        agent.crowdIndex = -1;
        agents.erase(agents.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

bool NavMesh::WarpAgent(NavMeshAgent& agent, const Vector3& position) {
    Entry* e = Find(agent);
    return e ? Place(*e, position) : AddAgent(agent, position);
}

// Stores the snapped point, not the raw target, as the destination. If no mesh is near the target,
// the old destination stays in force. True means the request was taken; the path itself is worked
// out during later crowd updates.
bool NavMesh::RequestDestination(NavMeshAgent& agent, const Vector3& target) {
    Entry* e = Find(agent);
    if (!e || e->crowdIndex < 0 || !impl->crowd) return false;
    std::uint64_t ref = 0;
    Vector3 nearest(0.0f);
    if (!Snap(target, ref, nearest)) {
        Log::WarningFormat("NavMeshAgent on '{0}': no point of the navigation mesh is near ({1}, {2}, {3}).",
                           agent.Name(), target.x, target.y, target.z);
        return false;
    }
    agent.destination = nearest;
    agent.hasDestination = true;
    agent.arrived = false;
    e->targetRef = ref;
    // A stopped agent only remembers the destination, and SetStopped sends it to the crowd when
    // the agent walks again.
    if (agent.stopped) return true;
    float at[3];
    Copy(nearest, at);
    return impl->crowd->requestMoveTarget(e->crowdIndex, static_cast<dtPolyRef>(ref), at);
}

// Clears the target in the crowd and in the entry only; the agent's own destination fields are
// left to the caller.
void NavMesh::ResetPath(NavMeshAgent& agent) {
    Entry* e = Find(agent);
    if (!e || e->crowdIndex < 0) return;
    impl->crowd->resetMoveTarget(e->crowdIndex);
    e->targetRef = 0;
}

// Stopping asks the crowd for zero velocity, which replaces its move target. Walking again
// therefore sends the target anew from the destination and the reference kept in the entry.
// Without an open destination the zero velocity request simply stays.
void NavMesh::SetStopped(NavMeshAgent& agent, bool stopped) {
    Entry* e = Find(agent);
    if (!e || e->crowdIndex < 0) return;
    if (stopped) {
        const float zero[3] = {0.0f, 0.0f, 0.0f};
        impl->crowd->requestMoveVelocity(e->crowdIndex, zero);
    } else if (agent.hasDestination && !agent.arrived && e->targetRef != 0) {
        float at[3];
        Copy(agent.destination, at);
        impl->crowd->requestMoveTarget(e->crowdIndex, static_cast<dtPolyRef>(e->targetRef), at);
    }
}

// Unlike a warp this cannot cross gaps: a move aimed through a wall ends at the wall. False when
// the agent is off the mesh or the move fails.
bool NavMesh::MoveAgent(NavMeshAgent& agent, const Vector3& position) {
    Entry* e = Find(agent);
    if (!e || e->crowdIndex < 0) return false;
    dtCrowdAgent* a = impl->crowd->getEditableAgent(e->crowdIndex);
    float at[3];
    Copy(position, at);
    // Along the surface from where the agent stands: walls and obstacles stop it.
    if (!a->corridor.movePosition(at, impl->query, &impl->filter)) return false;
    // The crowd steps from npos, so it has to follow the corridor or the next update would start
    // from the old place.
    dtVcopy(a->npos, a->corridor.getPos());
    return true;
}

// The position in the crowd, which differs from the transform when the agent does not drive it.
// Like the reads below, it needs a placed agent, since an index of -1 has no crowd agent behind
// it.
Vector3 NavMesh::AgentPosition(const NavMeshAgent& agent) const {
    return ToVector(impl->crowd->getAgent(agent.crowdIndex)->npos);
}

Vector3 NavMesh::AgentVelocity(const NavMeshAgent& agent) const {
    return ToVector(impl->crowd->getAgent(agent.crowdIndex)->vel);
}

// The velocity the path alone asks for, before avoidance and the acceleration limit turn it into
// the one AgentVelocity gives.
Vector3 NavMesh::AgentDesiredVelocity(const NavMeshAgent& agent) const {
    return ToVector(impl->crowd->getAgent(agent.crowdIndex)->dvel);
}

// True from the request until the path search has answered: the three states are asked for,
// waiting for a place in the queue, and being searched.
bool NavMesh::AgentPathPending(const NavMeshAgent& agent) const {
    const unsigned char state = impl->crowd->getAgent(agent.crowdIndex)->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMesh::AgentHasPath(const NavMeshAgent& agent) const {
    const dtCrowdAgent* a = impl->crowd->getAgent(agent.crowdIndex);
    if (a->targetState == DT_CROWDAGENT_TARGET_VALID) return true;
    // Stopped or arrived: braking on a path that is kept.
    return a->targetState == DT_CROWDAGENT_TARGET_VELOCITY && a->corridor.getPathCount() > 0;
}

// Adds up the legs from the agent through the corners of its path: from (0, 0, 0) by (3, 0, 4) to
// (3, 0, 10) is 5 + 6 = 11. With no corners left, the result is 0.
float NavMesh::AgentRemainingDistance(const NavMeshAgent& agent) const {
    dtCrowdAgent* a = impl->crowd->getEditableAgent(agent.crowdIndex);
    const int n = a->corridor.findCorners(impl->corners, impl->cornerFlags, impl->cornerPolys, MaxCorners,
                                          impl->query, &impl->filter);
    Vector3 from = ToVector(a->npos);
    float distance = 0.0f;
    for (int i = 0; i < n; ++i) {
        const Vector3 corner = ToVector(&impl->corners[i * 3]);
        distance += glm::length(corner - from);
        from = corner;
    }
    // More corners than the scratch holds: the rest as the crow flies.
    if (n == MaxCorners && !(impl->cornerFlags[n - 1] & DT_STRAIGHTPATH_END))
        distance += glm::length(ToVector(a->corridor.getTarget()) - from);
    return distance;
}

// The search covers a cube, whose corners lie farther out than maxDistance, so the distance is
// tested again afterwards. With 1 allowed, a point off by (0.9, 0, 0.9) is inside the cube but
// 1.27 away, and is refused. A negative distance counts as 0.
std::optional<Vector3> NavMesh::SamplePosition(const Vector3& position, float maxDistance) const {
    dtPolyRef ref = 0;
    Vector3 nearest(0.0f);
    const float r = std::max(0.0f, maxDistance);
    if (!impl->Nearest(position, Vector3(r, r, r), ref, nearest)) return std::nullopt;
    if (glm::length(nearest - position) > r) return std::nullopt;
    return nearest;
}

// Finds the polygons to cross, then pulls a straight line through them to get the corner points.
// The list is empty when either end is off the mesh or the search fails. An end that cannot be
// reached still gives a path, as far as the last polygon found.
std::vector<Vector3> NavMesh::CalculatePath(const Vector3& from, const Vector3& to) const {
    std::vector<Vector3> path;
    std::uint64_t startRef = 0, endRef = 0;
    Vector3 start(0.0f), end(0.0f);
    if (!Snap(from, startRef, start) || !Snap(to, endRef, end)) return path;
    dtPolyRef polys[MaxPathPolys];
    int count = 0;
    float s[3], e[3];
    Copy(start, s);
    Copy(end, e);
    if (dtStatusFailed(impl->query->findPath(static_cast<dtPolyRef>(startRef), static_cast<dtPolyRef>(endRef), s, e, &impl->filter, polys, &count, MaxPathPolys)) ||
        count == 0)
        return path;
    if (polys[count - 1] != static_cast<dtPolyRef>(endRef)) impl->query->closestPointOnPoly(polys[count - 1], s, e, nullptr);
    std::vector<float> straight(MaxPathPolys * 3);
    int n = 0;
    impl->query->findStraightPath(s, e, polys, count, straight.data(), nullptr, nullptr, &n, MaxPathPolys);
    for (int i = 0; i < n; ++i) path.push_back(ToVector(&straight[static_cast<std::size_t>(i) * 3]));
    return path;
}

void NavMesh::Animate(World&, float deltaTime) { StepAgents(deltaTime); }

void NavMesh::FollowTimeline(Entry& e, float scale, dtCrowdAgentParams& params) {
    // Time running s times as fast: speeds scale by s, accelerations by s squared.
    params.maxSpeed *= scale;
    // With speed 4, acceleration 8 and scale 0.5, the agent gets speed 2 and acceleration 2, and
    // so traces the same path in twice the time.
    params.maxAcceleration *= scale * scale;
    // The limits above are scaled at every step, because params is built afresh each time. The
    // velocities below live on in the crowd, so they are rescaled only when the scale changes.
    if (scale == e.timeScale) return;
    dtCrowdAgent* a = impl->crowd->getEditableAgent(e.crowdIndex);
    // Recovers the velocity at normal speed. A paused agent's velocity is zero and cannot be
    // divided back, so it was held: moving at 2 with scale 0.5 holds 4 on pausing, and resuming at
    // scale 1 gives 4 again.
    const Vector3 velocity = e.timeScale > 0.0f ? ToVector(a->vel) / e.timeScale : e.heldVelocity;
    e.heldVelocity = scale > 0.0f ? Vector3(0.0f) : velocity;
    float scaled[3];
    Copy(velocity * scale, scaled);
    // All three are set, so that the actual, adjusted and desired velocities agree on the new
    // scale.
    dtVcopy(a->vel, scaled);
    dtVcopy(a->nvel, scaled);
    dtVcopy(a->dvel, scaled);
    e.timeScale = scale;
}

// Ends a walk once the rest of the path is within the agent's stopping distance. A stopping
// distance of zero or less switches this off.
void NavMesh::FollowStoppingDistance(Entry& e, float radius) {
    NavMeshAgent& agent = *e.agent;
    if (!agent.hasDestination || agent.stopped || agent.stoppingDistance <= 0.0f) return;
    dtCrowd& crowd = *impl->crowd;
    const dtCrowdAgent* a = crowd.getAgent(e.crowdIndex);
    const bool following = a->targetState == DT_CROWDAGENT_TARGET_VALID;
    // While a new path is still being searched, the corridor does not yet lead to the destination,
    // so its length would say nothing about arrival.
    if (!following && !agent.arrived) return;
    // The path is never shorter than the straight line, so an agent still that far from its end cannot
    // have arrived, and its corners need not be found.
    if (following && glm::length(ToVector(a->corridor.getTarget()) - ToVector(a->npos)) > agent.stoppingDistance)
        return;
    const float remaining = AgentRemainingDistance(agent);
    if (following && remaining <= agent.stoppingDistance) {
        agent.arrived = true;
        const float zero[3] = {0.0f, 0.0f, 0.0f};
        crowd.requestMoveVelocity(e.crowdIndex, zero);
    } else if (agent.arrived && remaining > agent.stoppingDistance + radius) {
        // Pushed away from where it stopped: walk back.
        agent.arrived = false;
        float at[3];
        Copy(agent.destination, at);
        crowd.requestMoveTarget(e.crowdIndex, static_cast<dtPolyRef>(e.targetRef), at);
    }
}

void NavMesh::StepAgents(float dt) {
    // Agents destroyed without leaving (their object freed mid-frame) give their place back.
    for (std::size_t i = agents.size(); i-- > 0;) {
        // Walks backwards, so erasing an entry does not shift one still to be visited. The agent
        // pointer is dead here and is not followed. This runs before the time check, so places are
        // given back even on a step of zero length.
        if (agents[i].component) continue;
        if (agents[i].crowdIndex >= 0 && impl->crowd) impl->crowd->removeAgent(agents[i].crowdIndex);
        agents.erase(agents.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Written as "not greater" so that NaN is turned away along with zero and negative steps;
    // infinity needs the separate test.
    if (!impl->crowd || !(dt > 0.0f) || !std::isfinite(dt)) return;
    dtCrowd& crowd = *impl->crowd;
    for (Entry& e : agents) {
        if (e.crowdIndex < 0) continue;
        NavMeshAgent& agent = *e.agent;
        dtCrowdAgentParams params = AgentParams(agent, settings);
        // An agent whose object keeps a timeline walks on that timeline's time: it stands still while
        // its clocks are paused and slows with them.
        const Timeline* timeline = agent.GetComponent<Timeline>();
        // A negative time scale counts as paused.
        FollowTimeline(e, timeline ? std::max(0.0f, timeline->TimeScale()) : 1.0f, params);
        // A transform the agent drives, moved by someone else, takes the agent along.
        if (agent.updatePosition && agent.wroteTransform) {
            const Vector3 at = agent.GetTransform().Position();
            // Runs before the crowd's update, so the step starts from the new place. If the
            // surface does not allow the whole move, the transform is put back to the crowd's
            // position after the update.
            if (at != agent.lastWritten) MoveAgent(agent, at);
        }
        // May replace the target with a zero velocity request, so it comes before the target state
        // is read below.
        FollowStoppingDistance(e, params.radius);
        // An agent asked to stand (stopped, or arrived) wants no speed: avoidance could only pick no
        // speed for it too, so it is not sampled. Separation and collisions still move it.
        const dtCrowdAgent* a = crowd.getAgent(e.crowdIndex);
        // For a velocity request targetPos holds the velocity asked for and not a place, so a zero
        // length means the agent should stand.
        if (a->targetState == DT_CROWDAGENT_TARGET_VELOCITY && dtVlenSqr(a->targetPos) == 0.0f)
            params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
        // The neighbours of the last step choose the sampling of this one.
        if (a->nneis > CrowdedNeighbours) params.obstacleAvoidanceType = CrowdedAvoidance;
        // Has to come before the update below, or the scaled limits and the avoidance choice would
        // apply one step late.
        crowd.updateAgentParameters(e.crowdIndex, &params);
    }
    // Moves all agents together, since they avoid and push one another. The results are read back
    // in a second loop, once everybody has moved.
    crowd.update(dt, nullptr);
    for (Entry& e : agents) {
        if (e.crowdIndex < 0) continue;
        NavMeshAgent& agent = *e.agent;
        const dtCrowdAgent* a = crowd.getAgent(e.crowdIndex);
        Transform& t = agent.GetTransform();
        if (agent.updatePosition) {
            t.SetPosition(ToVector(a->npos));
            // Takes what the transform gives back, which may differ from npos by rounding; any
            // difference here would look like an outside move at the next step.
            agent.lastWritten = t.Position();
            agent.wroteTransform = true;
        } else {
            // Forgets the last written position, so switching updatePosition on again does not
            // mistake an old value for a move made by someone else.
            agent.wroteTransform = false;
        }
        // Leaves out the vertical part, so agents stay upright on slopes.
        const Vector3 flat(a->vel[0], 0.0f, a->vel[2]);
        // The limit is on the squared speed, so it stands for 0.01 units a second. Slower than
        // that, the direction is mostly noise and the agent keeps its facing.
        if (agent.updateRotation && glm::dot(flat, flat) > 1.0e-4f) {
            const Quaternion facing = Quat::LookRotation(flat);
            // Turns by at most angularSpeed times the step: 120 over a step of 0.5 allows 60. A
            // negative angular speed counts as no turning.
            t.SetRotation(Quat::RotateTowards(t.Rotation(), facing, std::max(0.0f, agent.angularSpeed) * dt));
        }
    }
}

}  // namespace Engine
