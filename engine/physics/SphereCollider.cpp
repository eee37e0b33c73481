/*
 * Stores a sphere's centre and radius, reporting a shape change only when a value differs.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void SphereCollider::SetCenter(const Vector3& value) {
    if (center == value) return;
    center = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    value = std::max(0.0f, value);
    if (radius == value) return;
    radius = value;
    ShapeChanged();
}

Vector3 SphereCollider::LocalHalfExtents(const Vector3& lossyScale) const {
    const Vector3 s = glm::abs(lossyScale);
    // The largest absolute scale keeps it round: radius 0.5 at (-2, 1, 3) gives 1.5.
    return Vector3(radius * std::max({s.x, s.y, s.z}));
}

}  // namespace Engine
