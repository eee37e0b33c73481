/*
 * Counts time from each activation and then asks the pool to take the member back; without a
 * timeline it counts the world's frame time.
 */
#include "episodes/orthelle/prototype/TimedDespawner.h"

#include "engine/core/World.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Orthelle::Prototype {

// A reused effect needs its full time again.
void TimedDespawner::OnActivate() { t = 0.0f; }

void TimedDespawner::Tick() {
    if (t <= waitTime) {
        const Engine::Timeline* clock = timeline.Get();
        t += static_cast<float>(clock ? clock->DeltaTime() : GetWorld().GetTime().deltaTime);
        if (t <= waitTime) return;
    }
    QuorvexVR::Application::Pools::PoolMember* member = poolMember.Get();
    if (member && member->Pool()) member->Pool()->DeSpawn(*member);
}

}  // namespace Orthelle::Prototype
