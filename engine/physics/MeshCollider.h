#pragma once
// A triangle mesh in the object's local frame (scaled). A non-convex mesh collides as triangles and is
// only supported on static colliders; on a body it is used as its convex hull (logged once).
#include <vector>

#include "engine/physics/Collider.h"

namespace Engine {

class MeshCollider : public Collider {
public:
    ColliderShape Shape() const override { return ColliderShape::Mesh; }
    // Three indices per triangle into `vertices`.
    void SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& Vertices() const { return vertices; }
    const std::vector<int>& Indices() const { return indices; }
    bool Convex() const { return convex; }
    void SetConvex(bool value);

protected:
    Vector3 LocalHalfExtents(const Vector3& lossyScale) const override;
    Vector3 LocalCenter() const override;

private:
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    bool convex = false;
};

}  // namespace Engine
