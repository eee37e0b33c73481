/*
 * Clamps each setting before comparing it, so an out-of-range value that clamps to the current one
 * reports no shape change.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CapsuleCollider::SetCenter(const Vector3& value) {
    if (center == value) return;
    center = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    value = std::max(0.0f, value);
    if (radius == value) return;
    radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    value = std::max(0.0f, value);
    if (height == value) return;
    height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    value = std::clamp(value, 0, 2);
    if (direction == value) return;
    direction = value;
    ShapeChanged();
}

Vector3 CapsuleCollider::LocalHalfExtents(const Vector3& lossyScale) const {
    const Vector3 s = glm::abs(lossyScale);
    // The axis and the two across it: direction 1 gives a = 1, b = 2, c = 0.
    const int a = direction, b = (direction + 1) % 3, c = (direction + 2) % 3;
    const float r = radius * std::max(s[b], s[c]);
    // The caps stay round by taking the larger cross scale, and the length never drops below them:
    // radius 0.5 and height 2 at scale (4, 1, 1) give r = 2 and halfLength 2, a sphere.
    const float halfLength = std::max(height * s[a] * 0.5f, r);
    Vector3 half(r);
    half[a] = halfLength;
    return half;
}

}  // namespace Engine
