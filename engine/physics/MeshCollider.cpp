/*
 * Holds a collision mesh's triangles, filters bad ones on entry and derives the local box that
 * GetBounds turns into a world box. Each accepted change ends in ShapeChanged.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void MeshCollider::SetTriangles(std::vector<Vector3> newVertices, std::vector<int> newIndices) {
    vertices = std::move(newVertices);
    indices = std::move(newIndices);
    // Drop an incomplete last triangle and any triangle naming a missing vertex.
    indices.resize(indices.size() - indices.size() % 3);
    const int count = static_cast<int>(vertices.size());
    std::vector<int> kept;
    kept.reserve(indices.size());
    // With 3 vertices, indices {0,1,2, 0,1,3, 2} first lose the trailing 2, then the second
    // triangle because 3 >= 3, leaving {0,1,2}.
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        kept.insert(kept.end(), {a, b, c});
    }
    indices = std::move(kept);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool value) {
    if (convex == value) return;
    convex = value;
    ShapeChanged();
}

Vector3 MeshCollider::LocalHalfExtents(const Vector3& lossyScale) const {
    if (vertices.empty()) return Vector3(0.0f);
    // Scaling each vertex before taking min and max keeps the half size non-negative under a
    // mirrored scale.
    Vector3 lo = vertices.front() * lossyScale, hi = lo;
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v * lossyScale);
        hi = glm::max(hi, v * lossyScale);
    }
    return (hi - lo) * 0.5f;
}

// Left unscaled, since GetBounds carries it into the world through TransformPoint.
Vector3 MeshCollider::LocalCenter() const {
    if (vertices.empty()) return Vector3(0.0f);
    Vector3 lo = vertices.front(), hi = lo;
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return (lo + hi) * 0.5f;
}

}  // namespace Engine
