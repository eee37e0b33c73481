#pragma once
// A renderer of a mesh deformed by a skeleton (characters, enemies) and by blend shapes. Headless:
// its materials, its enabled flag and the weight of each blend shape of its mesh.
#include <vector>

#include "engine/render/Renderer.h"

namespace Engine {

class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;

    // How many blend shapes the mesh has (scene content gives it); each starts at weight 0.
    int BlendShapeCount() const { return static_cast<int>(blendShapeWeights.size()); }
    void SetBlendShapeCount(int count);
    // Weights run from 0 to 100 by convention and are kept as given. An index the mesh does not have
    // is logged and changes nothing (reads 0).
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

private:
    bool HasBlendShape(int index) const;
    std::vector<float> blendShapeWeights;
};

}  // namespace Engine
