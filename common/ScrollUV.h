#pragma once
// Scrolls the main texture of a mesh's own material on its timeline.
#include "common/TextureScroller.h"
#include "engine/render/MeshRenderer.h"

namespace Common {

class ScrollUV : public TextureScroller<Engine::MeshRenderer> {
public:
    ScrollUV() = default;

    Engine::Vector2 uvOffset{0.0f, 0.0f};

    void OnBegin() override { SetUp(); }

protected:
    void Scrolled(const Engine::Vector2& offset) override { uvOffset = offset; }
};

}  // namespace Common
