/*
 * Polls the particle system and hands the object's pool member back to its pool when playback is
 * over. Without a particle system, a member or a pool, nothing happens.
 */
#include "episodes/orthelle/ParticleDespawner.h"

#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Orthelle {

void ParticleDespawner::OnBegin() {
    ps.Reset(GetComponent<Engine::ParticleSystem>());
    poolMember.Reset(GetComponent<QuorvexVR::Application::Pools::PoolMember>());
}

void ParticleDespawner::Tick() {
    const Engine::ParticleSystem* system = ps.Get();
    if (!system || system->IsPlaying()) return;
    QuorvexVR::Application::Pools::PoolMember* member = poolMember.Get();
    if (member && member->Pool()) member->Pool()->DeSpawn(*member);
}

}  // namespace Orthelle
