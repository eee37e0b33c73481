/*
 * Activation restarts the particles and a routine that polls them, then hands the object back
 * through its pool membership. Without a pool or a membership the routine just ends and the object
 * stays where it is.
 */
#include "episodes/thalvor/fx/PooledParticleFX.h"

#include "engine/core/GameObject.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Thalvor::FX {

namespace Pools = QuorvexVR::Application::Pools;

void PooledParticleFX::OnCreate() {
    particle.Reset(GetComponent<Engine::ParticleSystem>());
    poolMember.Reset(GetComponent<Pools::PoolMember>());
}

void PooledParticleFX::OnActivate() {
    // Looked up on every activation, not once at creation, so it follows the current parent.
    poolOwner.Reset(GetComponentInParent<Pools::Pool>(true));
    if (Engine::ParticleSystem* particles = particle.Get()) particles->Play();
    StartRoutine(WaitForDespawn());
}

Engine::Routine PooledParticleFX::WaitForDespawn() {
    for (;;) {
        co_await Engine::EndOfFrame{};
        const Engine::ParticleSystem* particles = particle.Get();
        // A missing particle system counts as finished, so the object does not wait forever.
        if (particles && particles->IsPlaying()) continue;
        Pools::Pool* pool = poolOwner.Get();
        Pools::PoolMember* member = poolMember.Get();
        if (pool && member) pool->DeSpawn(*member);
        co_return;
    }
}

}  // namespace Thalvor::FX
