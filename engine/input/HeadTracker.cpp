#include "engine/input/HeadTracker.h"

#include <cmath>

namespace Engine {

Vector3 HeadTracker::LocalPosition() const { return yawOffset * (rawPosition - origin); }

Quaternion HeadTracker::LocalRotation() const { return Quat::Normalize(yawOffset * rawRotation); }

void HeadTracker::Recenter() {
    ++recenterCount;
    const Vector3 forward = rawRotation * Vector::Forward();
    // Looking straight up or down has no heading; the heading is kept as it was.
    if (forward.x * forward.x + forward.z * forward.z > 1e-10f) {
        const float yaw = std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
        yawOffset = Quat::AngleAxis(-yaw, Vector::Up());
    }
    origin = rawPosition;
}

void HeadTracker::SetRawPose(const Vector3& position, const Quaternion& rotation) {
    rawPosition = position;
    rawRotation = rotation;
}

}  // namespace Engine
