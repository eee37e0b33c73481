#pragma once
// Scrolls the main texture of a line's own material on its timeline; set up on every activation.
#include "common/TextureScroller.h"
#include "engine/render/LineRenderer.h"

namespace Common {

class ScrollLineRenderTexure : public TextureScroller<Engine::LineRenderer> {
public:
    ScrollLineRenderTexure() = default;

    void OnActivate() override { SetUp(); }

};

}  // namespace Common
