/*
 * Derives an angular velocity from two orientations: the turn between them gives an axis and an
 * angle, and the angle is divided by the frame's length.
 */
#include "engine/input/ControllerMotion.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Vector3 ControllerMotion::Gyro(const Quaternion& previous, const Quaternion& current, double deltaTime) {
    const Quaternion turn = Quat::Normalize(Quat::Inverse(previous) * current);
    const float w = std::clamp(std::fabs(turn.w), 0.0f, 1.0f);
    const Vector3 axis(turn.x, turn.y, turn.z);
    const float axisLength = Vector::Magnitude(axis);
    if (!(deltaTime > 0.0) || axisLength <= 1e-7f) return Vector::Zero();
    const float radians = 2.0f * std::acos(w);
    // A quaternion and its negative are the same turn, so a negative w flips the axis to match the
    // angle taken from |w|, at most pi.
    return (axis / axisLength) * (turn.w < 0.0f ? -1.0f : 1.0f) * (radians / static_cast<float>(deltaTime));
}

}  // namespace Engine
