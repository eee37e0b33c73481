#pragma once
// The scrolling step the two texture-scrolling effects share: every frame, at its end, the offset
// moves by the rate times the timeline's delta (unbounded) and is written to the material's texture.
#include <string>

#include "engine/math/Math.h"

namespace Engine {
class Material;
}

namespace Zephran::VFX {

struct ScrollStep {
    Engine::Vector2 animationRate{0.0f};
    std::string textureName = "_MainTex";
    Engine::Vector2 offset{0.0f};

    // One frame's step.
    void Step(Engine::Material& material, double deltaTime);
};

}  // namespace Zephran::VFX
