#pragma once
// A renderer of a mesh deformed by a skeleton (characters, enemies). Headless: only its materials and enabled flag.
#include "engine/render/Renderer.h"

namespace Engine {

class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other) = default;
};

}  // namespace Engine
