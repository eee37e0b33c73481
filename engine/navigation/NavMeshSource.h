#pragma once
// Marks an object as geometry of the navigation mesh: the colliders (not triggers) on it and its
// active descendants. A walkable source contributes its surfaces, of which those flat enough become
// floor; an obstacle blocks the ground under its footprint, and the mesh keeps the agent radius clear
// of it. Read when the mesh is built (NavMeshSurface); moving a source later changes nothing until the
// next build.
#include "engine/core/Component.h"

namespace Engine {

enum class NavMeshSourceKind { Walkable, Obstacle };

class NavMeshSource : public Component {
public:
    NavMeshSource() = default;
    explicit NavMeshSource(NavMeshSourceKind kind) : kind(kind) {}

    NavMeshSourceKind kind = NavMeshSourceKind::Walkable;
};

}  // namespace Engine
