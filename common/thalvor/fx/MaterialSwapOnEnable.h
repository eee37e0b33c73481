#pragma once
// The material swap on a skinned mesh.
#include "common/MaterialSwap.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Thalvor::FX {

class MaterialSwapOnEnable : public Common::MaterialSwap<Engine::SkinnedMeshRenderer> {
public:
    MaterialSwapOnEnable() = default;
};

}  // namespace Thalvor::FX
