/*
 * Passes an agent's requests to the world's navigation mesh, which runs the simulation, while the
 * agent keeps its settings, the destination flags and its crowdIndex. A negative crowdIndex means
 * the agent is not placed, and the position and motion queries then answer from the transform or
 * with zero instead of asking the mesh. Activation asks for a place and deactivation gives it up.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"

namespace Engine {

// May be null, so callers either test the result or first check that crowdIndex is not negative,
// which implies a mesh.
NavMesh* NavMeshAgent::Mesh() const { return GetWorld().FindSubsystem<NavMesh>(); }

void NavMeshAgent::OnActivate() {
    GetWorld().GetSubsystem<NavMesh>().AddAgent(*this, GetTransform().Position());
}

void NavMeshAgent::OnDeactivate() {
    if (NavMesh* mesh = Mesh()) mesh->RemoveAgent(*this);
    hasDestination = false;
    arrived = false;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    NavMesh* mesh = Mesh();
    if (!IsActiveAndEnabled() || !mesh || crowdIndex < 0) {
        Log::ErrorFormat("NavMeshAgent on '{0}': a destination needs an active agent placed on the navigation mesh.",
                         Name());
        return false;
    }
    return mesh->RequestDestination(*this, target);
}

Vector3 NavMeshAgent::Destination() const { return hasDestination ? Vector3(destination) : NextPosition(); }

void NavMeshAgent::ResetPath() {
    if (NavMesh* mesh = Mesh(); mesh && crowdIndex >= 0) mesh->ResetPath(*this);
    // Cleared even when off the mesh, so Destination falls back to the agent's position.
    hasDestination = false;
    arrived = false;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    NavMesh* mesh = Mesh();
    if (!IsActiveAndEnabled() || !mesh) {
        Log::ErrorFormat("NavMeshAgent on '{0}': only an active agent can be warped.", Name());
        return false;
    }
    // Dropped before the warp is tried, so a failed warp leaves no destination either.
    hasDestination = false;
    arrived = false;
    return mesh->WarpAgent(*this, position);
}

bool NavMeshAgent::IsOnNavMesh() const { return IsActiveAndEnabled() && crowdIndex >= 0; }

Vector3 NavMeshAgent::NextPosition() const {
    if (crowdIndex < 0) return GetTransform().Position();
    return Mesh()->AgentPosition(*this);
}

void NavMeshAgent::SetNextPosition(const Vector3& position) {
    if (crowdIndex < 0) return;
    Mesh()->MoveAgent(*this, position);
}

Vector3 NavMeshAgent::Velocity() const { return crowdIndex < 0 ? Vector3(0.0f) : Mesh()->AgentVelocity(*this); }

Vector3 NavMeshAgent::DesiredVelocity() const {
    return crowdIndex < 0 ? Vector3(0.0f) : Mesh()->AgentDesiredVelocity(*this);
}

float NavMeshAgent::RemainingDistance() const {
    // Zero also covers an agent off the mesh or without a destination, so it does not prove
    // arrival by itself.
    if (crowdIndex < 0 || !hasDestination) return 0.0f;
    // Infinity keeps a test such as remaining <= stoppingDistance from passing before the path is
    // known.
    if (PathPending()) return std::numeric_limits<float>::infinity();
    return Mesh()->AgentRemainingDistance(*this);
}

bool NavMeshAgent::HasPath() const { return crowdIndex >= 0 && hasDestination && Mesh()->AgentHasPath(*this); }

bool NavMeshAgent::PathPending() const {
    return crowdIndex >= 0 && hasDestination && Mesh()->AgentPathPending(*this);
}

void NavMeshAgent::SetIsStopped(bool value) {
    if (stopped == value) return;
    // Stored even while off the mesh, where there is no crowd entry to update.
    stopped = value;
    if (NavMesh* mesh = Mesh(); mesh && crowdIndex >= 0) mesh->SetStopped(*this, value);
}

}  // namespace Engine
