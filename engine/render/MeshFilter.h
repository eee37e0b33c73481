#pragma once
// Holds the mesh its object's renderer draws.
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace Engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;

    MeshPtr mesh;
};

}  // namespace Engine
