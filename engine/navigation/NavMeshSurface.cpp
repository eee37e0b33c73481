/*
 * Passes itself as owner when building, so teardown clears the mesh only if this surface built it
 * and leaves one built since by another surface.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"

namespace Engine {

bool NavMeshSurface::BuildNavMesh() {
    return GetWorld().GetSubsystem<NavMesh>().Build(GetGameObject().GetScene(), settings, this);
}

void NavMeshSurface::OnCreate() {
    if (Enabled()) BuildNavMesh();
}

void NavMeshSurface::OnTeardown() {
    if (NavMesh* mesh = GetWorld().FindSubsystem<NavMesh>()) mesh->Clear(this);
}

}  // namespace Engine
