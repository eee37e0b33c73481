#pragma once
// A figure of limb bodies: every Rigidbody on its object and below it, gathered when the object is
// first activated, with the pose each limb has then (its animated pose). The figure is animated (every
// limb kinematic, carried by the hierarchy and the object's animator) or free (every limb simulated,
// the animator switched off). Activation animates it, so a pooled figure comes back standing.
//
// Forces given through ApplyForce are held within `maxForceComponent` on each axis, so one hit cannot
// fling a figure out of the level. Pause keeps the limbs' velocities and holds them still; Resume
// gives them back.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/physics/ForceMode.h"

namespace Engine {

class Rigidbody;

class Ragdoll : public Component {
public:
    float maxForceComponent = 50.0f;
    Ref<GameObject> rootBone;  // where the figure is (RootPosition); the first limb when none

    const std::vector<Handle<Rigidbody>>& Limbs() const { return limbs; }
    bool IsFree() const { return free; }

    // Back to the animated pose: limbs kinematic, at rest, in the pose they were gathered in, and the
    // object's animator on.
    void Animate();
    // Limp: the animator off, every limb simulated (a paused figure goes on without its saved velocities).
    void Free();
    // Frees the figure and pushes `limb` (when given) by `force`, then every limb by `force` x
    // `otherLimbsScale`; each axis held within +-maxForceComponent.
    void ApplyForce(Rigidbody* limb, const Vector3& force, ForceMode mode, float otherLimbsScale = 1.0f);
    // The same push as given, unclamped: for forces their giver has bounded already.
    void AddForce(Rigidbody* limb, const Vector3& force, ForceMode mode, float otherLimbsScale = 1.0f);
    // Every limb at or below `maxSpeed` (m/s).
    bool IsResting(float maxSpeed) const;
    float FastestLimbSpeed() const;
    Vector3 RootPosition() const;
    void SetSleepThreshold(float value);
    // While free: keep the velocities and hold every limb kinematic; Resume sets them going again.
    void Pause();
    void Resume();
    bool IsPaused() const { return paused; }

    void OnActivate() override;

private:
    struct Pose {
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    void Gather();
    Vector3 Clamp(const Vector3& force) const;
    void Push(Rigidbody* limb, const Vector3& limbForce, const Vector3& otherLimbsForce, ForceMode mode);
    void SetAnimatorEnabled(bool value);

    // Gathered at the first activation; a copy gathers its own limbs.
    RunState<std::vector<Handle<Rigidbody>>> limbs;
    RunState<std::vector<Pose>> poses;
    RunState<std::vector<Vector3>> savedVelocities, savedAngularVelocities;
    RunState<bool> gathered;
    RunState<bool> free;
    RunState<bool> paused;
};

}  // namespace Engine
