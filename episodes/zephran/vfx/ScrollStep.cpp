/*
 * Adds rate times elapsed time before writing, so the material shows the step just made.
 */
#include "episodes/zephran/vfx/ScrollStep.h"

#include "engine/render/Material.h"

namespace Zephran::VFX {

void ScrollStep::Step(Engine::Material& material, double deltaTime) {
    offset += animationRate * static_cast<float>(deltaTime);
    material.SetTextureOffset(textureName, offset);
}

}  // namespace Zephran::VFX
