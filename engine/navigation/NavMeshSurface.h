#pragma once
// Builds the world's navigation mesh from the NavMeshSource objects of its own scene when the scene is
// set up (OnCreate: every object of a freshly built scene exists, and no agent has been placed yet),
// and again on BuildNavMesh. The mesh lives until this component is torn down (its scene unloads) or
// another surface builds. Agents that are active when the mesh changes are placed on the new one.
#include "engine/core/Component.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace Engine {

class NavMeshSurface : public Component {
public:
    NavMeshSurface() = default;
    explicit NavMeshSurface(const NavMeshBuildSettings& settings) : settings(settings) {}

    NavMeshBuildSettings settings;

    // True when a mesh with at least one polygon was built.
    bool BuildNavMesh();

    void OnCreate() override;
    void OnTeardown() override;
};

}  // namespace Engine
