#pragma once
// How a navigation mesh is voxelised and which agent it is carved for. Lengths in metres, the slope in
// degrees. The mesh keeps `agentRadius` clear of walls, obstacles and ledges; agents of another radius
// walk the same mesh.
namespace Engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float cellSize = 0.2f;    // horizontal voxel size
    float cellHeight = 0.1f;  // vertical voxel size
    float minRegionArea = 2.0f;  // square metres: smaller islands are dropped
    // How far from the mesh an agent being placed, a destination or a sampled point may lie.
    float placementHorizontal = 1.0f;
    float placementVertical = 2.0f;
    int maxAgents = 256;
    float maxAgentRadius = 2.0f;  // the largest agent radius the crowd accepts
};

}  // namespace Engine
