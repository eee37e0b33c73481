/*
 * Runs a routine that waits for a physics step and then calls Align, which sets this object's
 * local position and rotation under its parent from a downward ray. StartAlignment and
 * StopAlignment own that routine, and clearing the active flag also ends it at its next loop
 * check. Align can be called on its own as well.
 */
#include "episodes/zephran/FloorAlignment.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/timecontrol/Timeline.h"

namespace Zephran {

void FloorAlignment::OnCreate() {
    timelineComponent = GetTransform().Root().GetGameObject().GetComponent<Engine::Timeline>();
    if (!timelineComponent) Engine::Log::ErrorFormat("Timeline Component missing on root of : {0} ", Name());
}

void FloorAlignment::StartAlignment() {
    // Any earlier routine is stopped first, so that two never ease the same transform in one step;
    // the flag must be set before the new one starts, since its loop tests it.
    StopRoutine(movementProcess);
    movementActive = true;
    movementProcess = StartRoutine(Alignment());
}

void FloorAlignment::StopAlignment() {
    movementActive = false;
    StopRoutine(movementProcess);
    GetTransform().SetLocalPosition(Engine::Vector::Zero());
}

Engine::Routine FloorAlignment::Alignment() {
    while (movementActive) {
        co_await Engine::NextPhysicsStep{};
        Align();
    }
}

bool FloorAlignment::GetRaycastDownAtNewPosition(Engine::RaycastHit& hit) const {
    const Engine::Transform* parent = GetTransform().Parent();
    if (!parent) return false;
    // The ray follows the parent's own down, not the world's, so it still meets a sloped floor the
    // parent is tilted with. On a miss the caller's hit is left untouched.
    const auto found = Engine::Physics::Raycast(parent->Position(), -parent->Up(), Engine::PhysicsWorld::Infinity, raycastLayer);
    if (!found) return false;
    hit = *found;
    return true;
}

void FloorAlignment::Align() {
    Engine::Transform& transform = GetTransform();
    const Engine::Transform* parent = transform.Parent();
    if (!parent || !GetRaycastDownAtNewPosition(raycastHit)) {
        // With no floor to follow, the object snaps back onto its parent instead of holding a
        // stale height.
        transform.SetLocalPosition(Engine::Vector::Zero());
        transform.SetLocalRotation(Engine::Quat::Identity());
        Engine::Log::Error("Lost Floor");
        return;
    }
    const float step = static_cast<float>(GetWorld().GetTime().fixedDeltaTime);
    const Engine::Quaternion target = Engine::Quat::FromToRotation(parent->Up(), raycastHit.normal);
    // With a step of 0.02 and the default speed of 10, a fifth of the remaining turn is made each
    // step; the clamp stops a large speed from turning past the target.
    transform.SetLocalRotation(Engine::Quat::Lerp(transform.LocalRotation(), target, Engine::Mathf::Clamp01(step * rotationAlignmentSpeed)));
    // Height is measured in the parent's space, so a floor 1.5 below it gives -1.5, and an Offset
    // of 0.25 raises the target to -1.25. Sideways drift eases back to zero along with it.
    float height = parent->InverseTransformPoint(raycastHit.point).y;
    if (Offset) height += *Offset;
    transform.SetLocalPosition(Engine::Vector::LerpUnclamped(transform.LocalPosition(), Engine::Vector3(0.0f, height, 0.0f),
                                                             step * positionAlignmentSpeed));
}

}  // namespace Zephran
