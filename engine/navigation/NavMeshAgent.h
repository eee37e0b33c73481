#pragma once
// An agent walking the world's navigation mesh toward a destination at up to `speed`, changing
// velocity by at most `acceleration` per second, turning its object toward its velocity at
// `angularSpeed` degrees per second (with updateRotation), keeping `radius` from other agents and
// stopping within `stoppingDistance` of the destination.
//
// Enabling the agent (or activating its object) places it on the mesh at the nearest point to its
// object (snapping); when none lies within the placement distance the agent is off the mesh
// (IsOnNavMesh false, logged) and every path request fails until it is placed again (Warp, or enabled
// again). Disabling it takes it off the mesh and forgets its path.
//
// With updatePosition (the default) every navigation step writes the simulated position onto the
// transform, and moving the transform between steps moves the agent there along the mesh. With it off
// the transform is left alone: the agent simulates on, its position is NextPosition, and writing
// NextPosition moves the simulated agent along the mesh (what a root-motion callback does to keep the
// two together). Warp places the agent anew, wherever on the mesh.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Engine {

class NavMesh;

class NavMeshAgent : public Component {
public:
    // Settings (read at every step).
    float speed = 3.5f;          // m/s
    float angularSpeed = 120.0f;  // degrees/s
    float acceleration = 8.0f;   // m/s²
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    bool updatePosition = true;
    bool updateRotation = true;

    // Plans a path to the point of the mesh nearest `target`; false (logged) when the agent is off the
    // mesh or no point of the mesh is near `target`.
    bool SetDestination(const Vector3& target);
    // The destination as planned (on the mesh); the agent's position when it has none.
    Vector3 Destination() const;
    // Forgets the path; the agent brakes to a stop.
    void ResetPath();
    // Places the agent at the point of the mesh nearest `position`, dropping its path; false when
    // there is none within the placement distance (the agent is then off the mesh).
    bool Warp(const Vector3& position);

    bool IsOnNavMesh() const;
    Vector3 NextPosition() const;
    void SetNextPosition(const Vector3& position);
    Vector3 Velocity() const;
    Vector3 DesiredVelocity() const;
    // Along the path to the destination; 0 without a path, infinity while it is being planned.
    float RemainingDistance() const;
    bool HasPath() const;
    bool PathPending() const;
    // A stopped agent keeps its path and brakes; resuming follows it again.
    bool IsStopped() const { return stopped; }
    void SetIsStopped(bool value);

    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class NavMesh;
    NavMesh* Mesh() const;

    bool stopped = false;
    // Engine side, kept by NavMesh; a copy has no place in the crowd and no path yet.
    RunState<int> crowdIndex{-1};
    RunState<bool> hasDestination;
    RunState<bool> arrived;             // within the stopping distance: braking, path kept
    RunState<Vector3> destination{0.0f};
    RunState<Vector3> lastWritten{0.0f};  // the transform position the last step wrote (updatePosition)
    RunState<bool> wroteTransform;
};

}  // namespace Engine
