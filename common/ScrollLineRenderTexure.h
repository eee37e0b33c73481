#pragma once
// Scrolls the main texture of a line's own material on its timeline; set up on every activation.
#include "common/TextureScroller.h"
#include "engine/render/LineRenderer.h"

class ScrollLineRenderTexure : public Common::TextureScroller<Engine::LineRenderer> {
public:
    ScrollLineRenderTexure() = default;

    void OnActivate() override { SetUp(); }

};
