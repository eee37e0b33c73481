/*
 * Setters report a shape change only when the stored value really differs, and sizes are kept
 * non-negative.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace Engine {

void BoxCollider::SetCenter(const Vector3& value) {
    if (center == value) return;
    center = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value) {
    const Vector3 positive = glm::abs(value);
    if (size == positive) return;
    size = positive;
    ShapeChanged();
}

// A mirrored scale must not give negative extents: size 2 at scale -3 gives 3.
Vector3 BoxCollider::LocalHalfExtents(const Vector3& lossyScale) const { return size * glm::abs(lossyScale) * 0.5f; }

}  // namespace Engine
