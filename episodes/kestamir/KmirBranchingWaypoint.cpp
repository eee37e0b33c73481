/*
 * Builds a graph of nodes for other code to travel. On creation a node drops stale back links,
 * then turns each laid-out link into a segment and registers itself with the target. The
 * evaluators at the end are pure Bezier maths on four points. Links and segments are computed once
 * from the transforms at that moment, so moving a node later does not bend its curves.
 */
#include "episodes/kestamir/KmirBranchingWaypoint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/spline/Spline.h"

namespace Kestamir {

void KmirBranchingWaypoint::OnCreate() {
    // The marker is seen in the editor only.
    if (Engine::Renderer* marker = GetComponent<Engine::Renderer>()) marker->SetEnabled(false);
    gameRunning = true;
    clearPreviousWaypoints();
    connectNextWaypointObjects();
}

void KmirBranchingWaypoint::clearPreviousWaypoints() {
    // A back link survives only while its node is alive and still lists this one as a next node.
    // Nodes created earlier have already added themselves here, and they pass this test.
    std::erase_if(previousWaypoints, [this](const Engine::Handle<KmirBranchingWaypoint>& previous) {
        const KmirBranchingWaypoint* live = previous.Get();
        if (!live) return true;
        return std::none_of(live->nextWaypoints.begin(), live->nextWaypoints.end(),
                            [this](const Engine::Handle<KmirBranchingWaypoint>& next) { return next.Get() == this; });
    });
}

void KmirBranchingWaypoint::connectNextWaypointObjects() {
    nextWaypoints.clear();
    paths.clear();
    const Engine::Transform& own = GetTransform();
    for (const Engine::Ref<KmirBranchingWaypoint>& entry : nextWaypointObjects) {
        KmirBranchingWaypoint* next = entry.Get();
        // Empty entries are skipped in both lists at once, so nextWaypoints[i] and paths[i]
        // describe the same branch. Followers use one index for both.
        if (!next) continue;
        nextWaypoints.emplace_back(next);
        next->connectPrevious(*this);
        const Engine::Transform& other = next->GetTransform();
        path segment;
        segment.origin.Reset(this);
        segment.target.Reset(next);
        segment.startPoint = own.Position();
        segment.endPoint = other.Position();
        segment.startRotation = own.Rotation();
        segment.endRotation = other.Rotation();
        const float d = Engine::Vector::Distance(segment.startPoint, segment.endPoint);
        // With nodes 10 units apart and smoothCurve 0.25, the inner points lie 2.5 units past the
        // start and 2.5 units before the end. The second uses the next node's own smoothCurve.
        segment.midPoint1 = segment.startPoint + own.Forward() * d * smoothCurve;
        segment.midPoint2 = segment.endPoint - other.Forward() * d * next->smoothCurve;
        paths.push_back(segment);
    }
}

void KmirBranchingWaypoint::connectPrevious(KmirBranchingWaypoint& previous) {
    const bool known = std::any_of(previousWaypoints.begin(), previousWaypoints.end(),
                                   [&](const Engine::Handle<KmirBranchingWaypoint>& p) { return p.Get() == &previous; });
    // Listing a target twice gives two segments but one back link.
    if (!known) previousWaypoints.emplace_back(&previous);
}

Engine::Vector3 KmirBranchingWaypoint::GetPoint(const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2,
                                                const Engine::Vector3& p3, float t) {
    return Engine::Bezier::Point(p0, p1, p2, p3, t);
}

Engine::Vector3 KmirBranchingWaypoint::GetFirstDerivative(const Engine::Vector3& p0, const Engine::Vector3& p1,
                                                          const Engine::Vector3& p2, const Engine::Vector3& p3, float t) {
    return Engine::Bezier::Derivative(p0, p1, p2, p3, t);
}

}  // namespace Kestamir
