#pragma once
// The material swap on a skinned mesh.
#include "common/MaterialSwap.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Common::FX {

class MaterialSwapOnEnable : public Common::MaterialSwap<Engine::SkinnedMeshRenderer> {
public:
    MaterialSwapOnEnable() = default;
};

}  // namespace Common::FX
