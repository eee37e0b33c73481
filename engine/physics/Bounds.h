/*
 * Derives the corners from centre and half-sizes on demand, and growing the box goes back through
 * SetMinMax. Edges count as inside, so boxes that merely touch intersect. A default box is the
 * point at the origin, which growing it therefore keeps inside.
 */
#pragma once
// An axis-aligned box in world space, as a centre and half-sizes.
#include <algorithm>

#include "engine/math/Math.h"

namespace Engine {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    bool Contains(const Vector3& point) const {
        const Vector3 lo = Min(), hi = Max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
    // Grows the box to take in `point`, or `other` whole.
    void Encapsulate(const Vector3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }
    // Two opposite corners are enough, since both boxes are axis-aligned.
    void Encapsulate(const Bounds& other) {
        Encapsulate(other.Min());
        Encapsulate(other.Max());
    }
    // Needs min <= max on each axis, or the extents turn negative and Contains fails everywhere.
    // From 1 to 5 gives centre 3 and extent 2.
    void SetMinMax(const Vector3& min, const Vector3& max) {
        center = (min + max) * 0.5f;
        extents = (max - min) * 0.5f;
    }
    bool Intersects(const Bounds& other) const {
        const Vector3 a0 = Min(), a1 = Max(), b0 = other.Min(), b1 = other.Max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
};

}  // namespace Engine
