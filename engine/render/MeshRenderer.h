#pragma once
// A renderer of a static mesh. Headless: only its materials, its enabled flag and its shadow settings.
#include "engine/render/Renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;

    bool castShadows = true;
    bool receiveShadows = true;
};

}  // namespace Engine
