#pragma once
// The renderer of a particle system: the particles' material (slot 0) and the material of the trails
// the particles leave. The trail material is always shared: there is no per-object copy of it.
#include "engine/render/Renderer.h"

namespace Engine {

class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer() = default;

    MaterialPtr trailMaterial;
};

}  // namespace Engine
