/*
 * Polls the particle system each tick and destroys the whole object, not just the effect, when
 * playback ends.
 */
#include "episodes/orthelle/ParticleDestroyer.h"

#include "engine/core/World.h"

namespace Orthelle {

void ParticleDestroyer::OnBegin() { ps.Reset(GetComponent<Engine::ParticleSystem>()); }

void ParticleDestroyer::Tick() {
    const Engine::ParticleSystem* system = ps.Get();
    if (system && !system->IsPlaying()) GetWorld().Destroy(GetGameObject());
}

}  // namespace Orthelle
