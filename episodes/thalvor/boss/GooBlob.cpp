/*
 * Polls the particles each Tick and despawns the blob once they stop; with no particles it goes
 * back at once, and without both pool and member it stays out.
 */
#include "episodes/thalvor/boss/GooBlob.h"

#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Thalvor::Boss {

void GooBlob::Tick() {
    const Engine::ParticleSystem* particles = gooParticles.Get();
    if (particles && particles->IsPlaying()) return;
    QuorvexVR::Application::Pools::Pool* pool = poolOwner.Get();
    QuorvexVR::Application::Pools::PoolMember* member = poolMember.Get();
    if (pool && member) pool->DeSpawn(*member);
}

}  // namespace Thalvor::Boss
