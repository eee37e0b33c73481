#pragma once
// A node of the enemies' path graph. At creation it links itself to the nodes it names and builds one
// cubic Bezier segment per link: the curve leaves this node along its forward axis and arrives along
// the next node's, keeping to those axes for `smoothCurve` of the straight distance.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace Kestamir {

class KmirBranchingWaypoint : public Engine::Component {
public:
    struct path {
        Engine::Handle<KmirBranchingWaypoint> origin;
        Engine::Handle<KmirBranchingWaypoint> target;
        Engine::Vector3 startPoint{0.0f}, midPoint1{0.0f}, midPoint2{0.0f}, endPoint{0.0f};
        Engine::Quaternion startRotation{1.0f, 0.0f, 0.0f, 0.0f}, endRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // Scene settings: the outgoing links as laid out (empty entries allowed) and the tangent length.
    std::vector<Engine::Ref<KmirBranchingWaypoint>> nextWaypointObjects;
    float smoothCurve = 0.25f;
    int splineSteps = 10;

    std::vector<Engine::Handle<KmirBranchingWaypoint>> previousWaypoints;
    std::vector<Engine::Handle<KmirBranchingWaypoint>> nextWaypoints;
    std::vector<path> paths;
    bool gameRunning = false;

    void OnCreate() override;
    void clearPreviousWaypoints();
    void connectNextWaypointObjects();
    void connectPrevious(KmirBranchingWaypoint& previous);

    static Engine::Vector3 GetPoint(const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2,
                                    const Engine::Vector3& p3, float t);
    static Engine::Vector3 GetFirstDerivative(const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2,
                                              const Engine::Vector3& p3, float t);
    static Engine::Vector3 GetPoint(const path& segment, float t) {
        return GetPoint(segment.startPoint, segment.midPoint1, segment.midPoint2, segment.endPoint, t);
    }
    static Engine::Vector3 GetFirstDerivative(const path& segment, float t) {
        return GetFirstDerivative(segment.startPoint, segment.midPoint1, segment.midPoint2, segment.endPoint, t);
    }
};

}  // namespace Kestamir
