#pragma once
// A renderer of a static mesh. Headless: only its materials and enabled flag.
#include "engine/render/Renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
};

}  // namespace Engine
