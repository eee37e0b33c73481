/*
 * Moves a surge along a queue of sphere waypoints, one physics step at a time, on its own
 * timeline. Passed waypoints move from the active queue to the discarded list, whose last entry is
 * where ResetToLast puts the surge back. Its speed eases toward a target chosen by rubber banding,
 * from flags the behaviour tree shares and from a random offset that a second routine keeps
 * changing.
 */
#include "episodes/zephran/SurgeController.h"

#include "common/SharedTreeVariables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/timecontrol/Timeline.h"

namespace Zephran {

void SurgeController::OnBegin() {
    if (!timelineComponent) timelineComponent = GetComponent<Engine::Timeline>();
    BindTree();
    meanderProcess = StartRoutine(MeanderSpeed());
}

void SurgeController::BindTree() {
    Engine::BehaviourTree* bt = GetComponent<Engine::BehaviourTree>();
    // Without a behaviour tree the three shared variables are left unbound.
    if (!bt) return;
    isPlayerTooFarAhead = bt->GetVariable(Common::SharedTreeVariables::IsPlayerTooFarAhead);
    isPlayerTooFarBehind = bt->GetVariable(Common::SharedTreeVariables::IsPlayerTooFarBehind);
    surgeTolerance = bt->GetVariable(Common::SharedTreeVariables::SurgeTolerance);
}

void SurgeController::OnDeactivate() { StopRoutine(meanderProcess); }

void SurgeController::StartMovement() {
    // The hold keeps a second call from starting another routine on the same transform. It stays
    // set after a route runs out, so StopMovement has to come before a new start.
    if (movementHeld) return;
    movementHeld = true;
    movementProcess = StartRoutine(Movement(false));
}

void SurgeController::StopMovement() {
    StopRoutine(movementProcess);
    movementHeld = false;
}

void SurgeController::ResetToLast() {
    // Until a waypoint has been passed there is no place to return to, and the current movement
    // carries on. This is also so just after a new lap is built, since that empties the list.
    if (discardedWaypoints.empty()) return;
    StopMovement();
    Engine::Transform& transform = GetTransform();
    if (const Engine::SphereCollider* last = discardedWaypoints.back().Get()) transform.SetPosition(last->GetTransform().Position());
    if (!activeWaypoints.empty())
        if (const Engine::SphereCollider* next = activeWaypoints.front().Get())
            transform.SetRotation(Engine::Quat::LookRotation(next->GetTransform().Position() - transform.Position()));
    movementHeld = true;
    // Passing true keeps the two lists as they are, so the surge heads for the waypoint it was
    // after instead of beginning the route again.
    movementProcess = StartRoutine(Movement(true));
}

float SurgeController::CalculateRubberBanding() const {
    // Being too far ahead is tested first and wins if both flags are set. The random offset plays
    // a part only when neither is, while the tolerance is added only when one of them is.
    if (isPlayerTooFarAhead.Get()) return surgeBaseSpeed + surgeBoostAmount + surgeTolerance.Get();
    if (isPlayerTooFarBehind.Get()) return surgeBaseSpeed + surgeLagAmount + surgeTolerance.Get();
    return surgeBaseSpeed + randomSpeedOffset;
}

void SurgeController::Rebuild() {
    activeWaypoints.clear();
    for (const auto& waypoint : waypoints) activeWaypoints.emplace_back(waypoint);
    discardedWaypoints.clear();
    // Every waypoint is passed once a lap: room for all of them, so passing one takes no memory.
    discardedWaypoints.reserve(waypoints.size());
}

Engine::Routine SurgeController::Movement(bool keepRoute) {
    if (waypoints.empty()) {
        Engine::Log::Error("Waypoints are empty " + Name());
        SetEnabled(false);
        co_return;
    }
    if (!keepRoute) Rebuild();
    while (!activeWaypoints.empty()) {
        const Engine::SphereCollider* next = activeWaypoints.front().Get();
        if (!next) {
            // A waypoint removed from the scene is skipped rather than run at for ever.
            activeWaypoints.pop_front();
            continue;
        }
        const Engine::Timeline* clock = timelineComponent.Get();
        // Without a timeline the step is zero, so the surge stands still but the routine keeps
        // running.
        const float dt = clock ? static_cast<float>(clock->FixedDeltaTime()) : 0.0f;
        const float radius = next->Radius();
        // The speed drifts rather than jumps: with a step of 0.02 it closes 0.6 percent of the gap
        // each time, so a change of flag is felt gradually.
        speedMultiplier = Engine::Mathf::Lerp(speedMultiplier, CalculateRubberBanding(), dt * 0.3f);
        Engine::Transform& transform = GetTransform();
        targetHeading = next->GetTransform().Position() - transform.Position();
        transform.SetPosition(transform.Position() + Engine::Vector::Normalize(targetHeading) * dt * acceleration * speedMultiplier);
        transform.SetRotation(Engine::Quat::Slerp(transform.Rotation(), Engine::Quat::LookRotation(targetHeading), dt * turningSpeed));
        // The heading was taken before the move, so arrival is judged from where this step began.
        // Comparing squares avoids a square root: with a radius of 2, a squared distance below 4
        // counts as reached.
        if (Engine::Vector::SqrMagnitude(targetHeading) < radius * radius) {
            // The waypoint is copied to the discarded list before it is popped, as the front entry
            // is gone afterwards.
            discardedWaypoints.push_back(activeWaypoints.front());
            activeWaypoints.pop_front();
        }
        // Refilling before the loop's own test is what keeps a cycling route going; otherwise the
        // empty queue ends the routine.
        if (activeWaypoints.empty() && cycleWaypoints) Rebuild();
        co_await Engine::NextPhysicsStep{};
    }
}

Engine::Routine SurgeController::MeanderSpeed() {
    while (true) {
        // A new offset between -0.2 and 0.5 is drawn every 0.5 to 1.5 seconds of the timeline, so
        // on average it adds a little speed.
        randomSpeedOffset = Engine::Random::Range(-0.2f, 0.5f);
        co_await Engine::WaitForSeconds{Engine::Random::Range(0.5f, 1.5f), timelineComponent.Get()};
    }
}

}  // namespace Zephran
