#pragma once
// A renderer of the trail a moving object leaves behind. Headless: only its materials and enabled flag.
#include "engine/render/Renderer.h"

namespace Engine {

class TrailRenderer : public Renderer {
public:
    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& other) = default;
};

}  // namespace Engine
