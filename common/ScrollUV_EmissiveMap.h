#pragma once
// Scrolls the emission map of a mesh's own material on its timeline.
#include "common/TextureScroller.h"
#include "engine/render/MeshRenderer.h"

namespace Common {

class ScrollUV_EmissiveMap : public TextureScroller<Engine::MeshRenderer> {
public:
    ScrollUV_EmissiveMap() = default;
    ScrollUV_EmissiveMap(const ScrollUV_EmissiveMap& other) = default;

    void OnBegin() override { SetUp(); }

protected:
    std::string_view Property() const override { return "_EmissionMap"; }
};

}  // namespace Common
