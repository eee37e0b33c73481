#pragma once
// Scrolls the main texture of a particle system's trail material on its timeline.
#include "common/TextureScroller.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace Common {

class ScrollTrailTexture : public TextureScroller<Engine::ParticleSystemRenderer> {
public:
    ScrollTrailTexture() = default;

    Engine::Vector2 uvOffset{0.0f, 0.0f};

    void OnBegin() override { SetUp(); }

protected:
    void Scrolled(const Engine::Vector2& offset) override { uvOffset = offset; }
    // The trail material is shared by every trail of these particles.
    Engine::MaterialPtr Target(Engine::ParticleSystemRenderer& renderer) const override { return renderer.trailMaterial; }
};

}  // namespace Common
