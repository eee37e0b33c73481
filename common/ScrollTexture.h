#pragma once
// Scrolls the main texture of a particle system's own material on its timeline.
#include "common/TextureScroller.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace Common {

class ScrollTexture : public TextureScroller<Engine::ParticleSystemRenderer> {
public:
    ScrollTexture() = default;

    void OnBegin() override { SetUp(); }

};

}  // namespace Common
