/*
 * Derives normals and a bounding box from the arrays as they stand; a later change to the vertices
 * needs another call.
 */
#include "engine/render/Mesh.h"

namespace Engine {

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0.0f));
    const int count = static_cast<int>(vertices.size());
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        // Left unnormalised: its length is twice the triangle's area, so larger faces weigh more
        // in the sum.
        const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals) n = Vector::Normalize(n);
}

Bounds Mesh::GetBounds() const {
    Bounds box;
    if (vertices.empty()) return box;
    // Starting from a vertex keeps the origin from being drawn into the box.
    box.center = vertices.front();
    for (const Vector3& v : vertices) box.Encapsulate(v);
    return box;
}

}  // namespace Engine
