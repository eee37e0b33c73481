/*
 * Switches a figure's limb bodies between a stored animated pose and free simulation, with a
 * paused state inside the free one. Gather fills limbs and poses as parallel arrays, and the saved
 * velocities use the same indices, so a limb that no longer resolves is skipped rather than
 * removed. Pushes go through Push, which frees the figure first.
 */
#include "engine/physics/Ragdoll.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

void Ragdoll::Gather() {
    if (gathered) return;
    // Set before the search, so the search runs once even when it finds no bodies; bodies added
    // later are not picked up.
    gathered = true;
    std::vector<Rigidbody*> found;
    GetComponentsInChildren<Rigidbody>(found, true);
    for (Rigidbody* body : found) {
        limbs.emplace_back(body);
        const Transform& t = body->GetTransform();
        // Local to the parent, so the pose can be restored wherever the figure has moved.
        poses.push_back(Pose{t.LocalPosition(), t.LocalRotation()});
    }
}

void Ragdoll::OnActivate() {
    Gather();
    Animate();
}

void Ragdoll::SetAnimatorEnabled(bool value) {
    if (Animator* animator = GetComponent<Animator>()) animator->SetEnabled(value);
}

void Ragdoll::Animate() {
    Gather();
    free = false;
    paused = false;
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        Rigidbody* body = limbs[i].Get();
        if (!body) continue;
        body->SetIsKinematic(true);
        // SetIsKinematic returns early for a limb that is already kinematic, so the velocities are
        // zeroed here as well.
        body->SetVelocity(Vector3(0.0f));
        body->SetAngularVelocity(Vector3(0.0f));
        Transform& t = body->GetTransform();
        t.SetLocalPosition(poses[i].position);
        t.SetLocalRotation(poses[i].rotation);
    }
    SetAnimatorEnabled(true);
}

void Ragdoll::Free() {
    Gather();
    SetAnimatorEnabled(false);
    // A paused figure is free but held kinematic: freeing it again must let its limbs go.
    if (free && !paused) return;
    free = true;
    paused = false;
    for (const auto& limb : limbs)
        if (Rigidbody* body = limb.Get()) body->SetIsKinematic(false);
}

Vector3 Ragdoll::Clamp(const Vector3& force) const {
    // A negative limit counts as zero, since clamp needs its lower bound at or below its upper.
    // With 50, (80, -60, 10) becomes (50, -50, 10), which can turn the direction.
    const float m = std::max(0.0f, maxForceComponent);
    return glm::clamp(force, Vector3(-m), Vector3(m));
}

void Ragdoll::Push(Rigidbody* limb, const Vector3& limbForce, const Vector3& otherLimbsForce, ForceMode mode) {
    // Must come before the pushes: AddForce ignores a kinematic body.
    Free();
    if (limb) limb->AddForce(limbForce, mode);
    // The loop includes `limb` when it is one of the gathered limbs, so it receives both forces.
    for (const auto& l : limbs)
        if (Rigidbody* body = l.Get()) body->AddForce(otherLimbsForce, mode);
}

void Ragdoll::ApplyForce(Rigidbody* limb, const Vector3& force, ForceMode mode, float otherLimbsScale) {
    // Scaled before clamping: 80 at scale 0.5 with limit 50 gives 50 to the limb and 40 to the
    // rest.
    Push(limb, Clamp(force), Clamp(force * otherLimbsScale), mode);
}

void Ragdoll::AddForce(Rigidbody* limb, const Vector3& force, ForceMode mode, float otherLimbsScale) {
    Push(limb, force, force * otherLimbsScale, mode);
}

float Ragdoll::FastestLimbSpeed() const {
    float fastest = 0.0f;
    for (const auto& l : limbs)
        if (const Rigidbody* body = l.Get()) fastest = std::max(fastest, body->Speed());
    return fastest;
}

bool Ragdoll::IsResting(float maxSpeed) const { return FastestLimbSpeed() <= maxSpeed; }

Vector3 Ragdoll::RootPosition() const {
    if (const GameObject* bone = rootBone.Get()) return bone->GetTransform().Position();
    for (const auto& l : limbs)
        if (const Rigidbody* body = l.Get()) return body->GetTransform().Position();
    return GetTransform().Position();
}

void Ragdoll::SetSleepThreshold(float value) {
    Gather();
    for (const auto& l : limbs)
        if (Rigidbody* body = l.Get()) body->SetSleepThreshold(value);
}

void Ragdoll::Pause() {
    if (!free || paused) return;
    paused = true;
    savedVelocities.clear();
    savedAngularVelocities.clear();
    for (const auto& l : limbs) {
        Rigidbody* body = l.Get();
        // Read before the limb turns kinematic, which zeroes its velocities. A lost limb stores
        // zeros to keep the indices matched.
        savedVelocities.push_back(body ? body->Velocity() : Vector3(0.0f));
        savedAngularVelocities.push_back(body ? body->AngularVelocity() : Vector3(0.0f));
        if (body) body->SetIsKinematic(true);
    }
}

void Ragdoll::Resume() {
    if (!paused) return;
    paused = false;
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        Rigidbody* body = limbs[i].Get();
        if (!body) continue;
        // Comes before the velocities are written, because leaving kinematic resets them.
        body->SetIsKinematic(false);
        if (i < savedVelocities.size()) {
            body->SetVelocity(savedVelocities[i]);
            body->SetAngularVelocity(savedAngularVelocities[i]);
        }
    }
}

}  // namespace Engine
