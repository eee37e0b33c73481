#pragma once
// Keeps a particle system's speed in step with the engine's time scale (which the slow-down effect
// lowers), or, inverted, at real-time speed through the slow motion.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

namespace Thalvor::FX {

class ParticleSystemTimeScale : public Engine::Component {
public:
    // The lowest time scale the inverted speed divides by: a stopped engine clock would make the
    // particles infinitely fast.
    static constexpr float MinimumTimeScale = 0.05f;

    Engine::Handle<Engine::ParticleSystem> pSys;
    bool invertTimescale = false;

    void OnBegin() override;
    void PhysicsTick() override;
};

}  // namespace Thalvor::FX
