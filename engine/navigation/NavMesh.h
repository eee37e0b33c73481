#pragma once
// The navigation of one engine world: one navigation mesh (built by Recast from the marked geometry of
// a scene) and the crowd of agents walking it (Detour's crowd: path following, steering, separation
// and local avoidance). Agents step once a frame in the animation phase, before the animators, by the
// frame's scaled delta, so a root-motion callback sees the frame's next positions. Single-threaded
// and fixed order (agents in the order they were placed), so runs repeat.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Subsystem.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshBuildSettings.h"

struct dtCrowdAgentParams;

namespace Engine {

class Component;
class NavMeshAgent;
class Scene;
class World;

class NavMesh : public Subsystem {
public:
    explicit NavMesh(World& world);
    ~NavMesh() override;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The navigation of the current world (World::Current()).
    static NavMesh& Get();

    // Builds the mesh from the active NavMeshSource objects of `scene`, replacing any mesh, and places
    // the active agents on it. `owner` (may be none) is who may clear it again. False, with the reason
    // logged, when the sources give no walkable polygon (the world then has no mesh). The world keeps
    // the meshes of the last few floors it built: geometry and settings it has built from before,
    // bit for bit (a level loaded again), give that mesh again without voxelising anything.
    bool Build(Scene& scene, const NavMeshBuildSettings& settings, Component* owner = nullptr);
    // Drops the mesh if `owner` built it (any owner when none is given); agents are off the mesh.
    void Clear(Component* owner = nullptr);
    bool HasMesh() const;
    int PolygonCount() const;
    // The corners of each polygon of the mesh, in the mesh's order; empty without a mesh.
    std::vector<std::vector<Vector3>> Polygons() const;
    // How many meshes this world has voxelised (those given again from what it kept do not count).
    int MeshesVoxelised() const;
    const NavMeshBuildSettings& Settings() const { return settings; }

    // The nearest point of the mesh within `maxDistance` (horizontally, and vertically within the
    // placement height), if any.
    std::optional<Vector3> SamplePosition(const Vector3& position, float maxDistance) const;
    // The corners of the shortest path between two points, both snapped onto the mesh; empty when
    // either is off the mesh. A path that cannot reach `to` ends at the nearest reachable point.
    std::vector<Vector3> CalculatePath(const Vector3& from, const Vector3& to) const;

    void Animate(World& world, float deltaTime) override;
    int Priority() const override { return -10; }

    // Engine side, for NavMeshAgent.
    bool AddAgent(NavMeshAgent& agent, const Vector3& position);
    void RemoveAgent(NavMeshAgent& agent);
    bool WarpAgent(NavMeshAgent& agent, const Vector3& position);
    bool RequestDestination(NavMeshAgent& agent, const Vector3& target);
    void ResetPath(NavMeshAgent& agent);
    void SetStopped(NavMeshAgent& agent, bool stopped);
    bool MoveAgent(NavMeshAgent& agent, const Vector3& position);
    Vector3 AgentPosition(const NavMeshAgent& agent) const;
    Vector3 AgentVelocity(const NavMeshAgent& agent) const;
    Vector3 AgentDesiredVelocity(const NavMeshAgent& agent) const;
    bool AgentHasPath(const NavMeshAgent& agent) const;
    bool AgentPathPending(const NavMeshAgent& agent) const;
    float AgentRemainingDistance(const NavMeshAgent& agent) const;

    struct Impl;

private:
    struct Entry {
        Handle<Component> component;
        NavMeshAgent* agent = nullptr;
        int crowdIndex = -1;
        std::uint64_t targetRef = 0;
        // The time scale the crowd's velocity of this agent was last scaled to, and the velocity it
        // had when its time stopped (scale 0 keeps none in the crowd).
        float timeScale = 1.0f;
        Vector3 heldVelocity{0.0f};
    };
    // Scales the agent's crowd speed, acceleration and velocity to the time of its own timeline.
    void FollowTimeline(Entry& entry, float scale, dtCrowdAgentParams& params);
    // The nearest point of the mesh within the placement distance.
    bool Snap(const Vector3& position, std::uint64_t& ref, Vector3& nearest) const;
    Entry* Find(const NavMeshAgent& agent);
    const Entry* Find(const NavMeshAgent& agent) const;
    bool Place(Entry& entry, const Vector3& position);
    void Unplace(Entry& entry);
    void ReplaceAll(const std::vector<Vector3>& standing);
    // Stops an agent within its stopping distance of its destination, or walks it back when pushed off.
    void FollowStoppingDistance(Entry& entry, float radius);
    void StepAgents(float deltaTime);

    NavMeshBuildSettings settings;
    Handle<Component> owner;
    std::vector<Entry> agents;
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine
