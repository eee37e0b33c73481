/*
 * Copies the engine's time scale, or its inverse, to the particle system on every physics step.
 */
#include "episodes/thalvor/fx/ParticleSystemTimeScale.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Thalvor::FX {

void ParticleSystemTimeScale::OnBegin() { pSys.Reset(GetComponent<Engine::ParticleSystem>()); }

void ParticleSystemTimeScale::PhysicsTick() {
    Engine::ParticleSystem* particles = pSys.Get();
    if (!particles) return;
    const float scale = Engine::Time::TimeScale();
    // Inverted, a scale of 0.5 gives speed 2, which cancels the slow-down; the floor caps the
    // speed at 20.
    particles->SetSimulationSpeed(invertTimescale ? 1.0f / std::max(scale, MinimumTimeScale) : scale);
}

}  // namespace Thalvor::FX
