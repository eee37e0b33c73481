/*
 * Stores one weight per blend shape and sends reads and writes through a shared range check that
 * logs a bad index.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

// A negative count becomes 0. Resizing keeps the weights that remain and gives added shapes 0, so
// growing from 2 to 4 leaves the first two alone.
void SkinnedMeshRenderer::SetBlendShapeCount(int count) { blendShapeWeights.resize(count > 0 ? static_cast<std::size_t>(count) : 0u, 0.0f); }

bool SkinnedMeshRenderer::HasBlendShape(int index) const {
    if (index >= 0 && index < BlendShapeCount()) return true;
    Log::ErrorFormat("Blend shape {0} is out of range on '{1}' ({2} blend shapes).", index, Name(), BlendShapeCount());
    return false;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return HasBlendShape(index) ? blendShapeWeights[static_cast<std::size_t>(index)] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (HasBlendShape(index)) blendShapeWeights[static_cast<std::size_t>(index)] = weight;
}

}  // namespace Engine
