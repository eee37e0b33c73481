#pragma once
// The material swap on a static mesh.
#include "common/MaterialSwap.h"
#include "engine/render/MeshRenderer.h"

namespace Orthelle::FX {

class MeshMaterialSwapOnEnable : public Common::MaterialSwap<Engine::MeshRenderer> {
public:
    MeshMaterialSwapOnEnable() = default;
};

}  // namespace Orthelle::FX
