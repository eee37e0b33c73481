#pragma once
// The material swap on a static mesh.
#include "common/MaterialSwap.h"
#include "engine/render/MeshRenderer.h"

namespace Common::FX {

class MeshMaterialSwapOnEnable : public Common::MaterialSwap<Engine::MeshRenderer> {
public:
    MeshMaterialSwapOnEnable() = default;
};

}  // namespace Common::FX
