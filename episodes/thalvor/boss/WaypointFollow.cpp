/*
 * Moves its transform along linked Bezier segments, one physics step at a time. Each step turns
 * the world speed into a change of the curve parameter, crosses to a neighbouring waypoint when
 * that parameter leaves 0 to 1, and then places and turns the transform. The current waypoint and
 * the rider that boards it are kept in step.
 */
#include "episodes/thalvor/boss/WaypointFollow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/WorldShiftEvent.h"

namespace Thalvor::Boss {

namespace {

using Environment::Waypoint;

// Below this rate of change the segment has no length to divide by.
constexpr float MinimumDerivative = 1e-4f;

bool Followable(const Waypoint* waypoint) { return waypoint && waypoint->HasSegment(); }

}  // namespace

void WaypointFollow::OnCreate() { timeLine.Reset(GetComponent<Engine::Timeline>()); }

void WaypointFollow::OnActivate() {
    worldShift = EventsSystem::EventsJunction::instance(GetWorld()).Listen<&WaypointFollow::HandleWorldShift>(this);
}

void WaypointFollow::OnDeactivate() { worldShift.Reset(); }

void WaypointFollow::HandleWorldShift(const EventsSystem::WorldShiftEvent& ev) {
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + ev.shiftAmount);
}

// Changes the reference and the boarding together, so the module being followed is the one held.
void WaypointFollow::Stand(Waypoint* waypoint) {
    currentWaypoint.Reset(waypoint);
    standing.Board(waypoint);
}

void WaypointFollow::PhysicsTick() {
    if (gameBegun && currentWaypoint) Step();
}

void WaypointFollow::Step() {
    Waypoint* at = currentWaypoint.Get();
    // The public currentWaypoint may have been set from outside, so the rider boards it here.
    if (standing.Current() != at) standing.Board(at);
    if (const Engine::Timeline* clock = timeLine.Get()) speed *= clock->TimeScale();
    moduleType = at->moduleType;
    // A waypoint whose successor went, or a segment of no length, cannot be followed: hold still
    // rather than divide by nothing.
    waiting = !Followable(at);
    if (waiting) return;
    const Engine::Vector3 d = GetFirstDerivative(at->startPoint, at->midPoint1, at->midPoint2, at->endPoint, currentPosition);
    const float rate = Engine::Vector::Magnitude(d);
    if (rate < MinimumDerivative) {
        waiting = true;
        return;
    }
    // The derivative's length is world units per unit of t: speed 1 at a rate of 50 advances t by
    // 0.02.
    float t = currentPosition + speed / rate;
    if (t < 0.0f) {
        Waypoint* previous = at->previousWaypoint.Get();
        if (Followable(previous)) {
            Stand(previous);
            at = previous;
            // Carries the overshoot into the previous segment: -0.1 becomes 0.9.
            t = t - std::floor(t);
        } else {
            speed = 0.0f;
            t = 0.0f;
        }
    }
    if (t > 1.0f) {
        Waypoint* next = at->nextWaypoint.Get();
        if (Followable(next)) {
            Stand(next);
            at = next;
            // Here 1.05 becomes 0.05 on the next segment.
            t = t - std::floor(t);
        } else {
            speed = 0.0f;
            // Parks at the exact end of this segment instead of boarding a waypoint that has no
            // successor.
            t = 1.0f;
            waiting = true;
        }
    }
    currentPosition = t;
    const Engine::Vector3 base = at->GetTransform().Position();
    // The curve's points are offsets from the waypoint's position, so the base is read anew each
    // step.
    GetTransform().SetPosition(base + GetPoint(at->startPoint, at->midPoint1, at->midPoint2, at->endPoint, t));
    const Waypoint* successor = at->nextWaypoint.Get();
    // Blending towards the successor's up avoids a jump in roll where two segments meet.
    const Engine::Vector3 up = Engine::Vector::Lerp(at->GetTransform().Up(), successor ? successor->GetTransform().Up() : at->GetTransform().Up(), t);
    GetTransform().SetRotation(Engine::Quat::LookRotation(d, up));
}

}  // namespace Thalvor::Boss
