/*
 * Looks up the particle system once on creation and starts or stops it with the object's
 * activation.
 */
#include "framework/blocks/ParticleEffectActivate.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace QuorvexVR::Application::Game {

void ParticleEffectActivate::OnCreate() { attachedParticleSystem.Reset(GetComponent<Engine::ParticleSystem>()); }

void ParticleEffectActivate::OnActivate() {
    // An object without a particle system is accepted silently; the same check guards Stop.
    if (Engine::ParticleSystem* particles = attachedParticleSystem.Get()) particles->Play();
}

void ParticleEffectActivate::OnDeactivate() {
    if (Engine::ParticleSystem* particles = attachedParticleSystem.Get()) particles->Stop();
}

}  // namespace QuorvexVR::Application::Game
