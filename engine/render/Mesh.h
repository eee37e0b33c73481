#pragma once
// A mesh built at run time. Headless: its arrays and the normals computed from its triangles.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/physics/Bounds.h"

namespace Engine {

class Mesh {
public:
    explicit Mesh(std::string name = {}) : name(std::move(name)) {}

    const std::string& Name() const { return name; }

    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Vector4> tangents;
    std::vector<Color> colors;
    std::vector<int> triangles;
    std::vector<Vector3> normals;

    // Each vertex's normal: the normalised sum of the faces it belongs to; triangles naming a vertex
    // that does not exist are skipped.
    void RecalculateNormals();
    // The box around the vertices, in the mesh's own space; a zero box at the origin without any.
    Bounds GetBounds() const;
    // How often the arrays were handed to the mesh (each set of vertices, colours or triangles).
    int Uploads() const { return uploads; }
    void MarkUploaded() { ++uploads; }

private:
    std::string name;
    int uploads = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace Engine
