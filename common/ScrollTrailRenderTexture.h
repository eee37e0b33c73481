#pragma once
// Scrolls the main texture of a trail's own material on its timeline.
#include "common/TextureScroller.h"
#include "engine/render/TrailRenderer.h"

namespace Common {

class ScrollTrailRenderTexture : public TextureScroller<Engine::TrailRenderer> {
public:
    ScrollTrailRenderTexture() = default;

    void OnBegin() override { SetUp(); }

};

}  // namespace Common
