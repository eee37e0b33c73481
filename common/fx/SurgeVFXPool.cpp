/*
 * Runs a segment's cycle from trigger to return. OnBegin gathers the row, the pulse and the
 * particles; DespawnDelay starts the routine that waits, resets the effects, extends the row and
 * hands the object back to its pool. A missing pulse, particle system or row is skipped.
 */
#include "common/fx/SurgeVFXPool.h"

#include "common/fx/SurgePipePlacer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/blocks/Pool.h"

namespace Common::FX {

void SurgeVFXPool::OnBegin() {
    Engine::GameObject* parent = GetGameObject().Parent();
    // The search starts at the parent, and a segment without one simply has no row to extend.
    surgePipePlacerRef.Reset(parent ? parent->GetComponentInParent<SurgePipePlacer>(true) : nullptr);
    rimPulse.Reset(GetComponent<RimPulse>());
    pSystem.Reset(GetComponentInChildren<Engine::ParticleSystem>(true));
    // Built once from delay, so changing delay later does not alter the wait until OnBegin runs
    // again.
    waitTime = Engine::WaitForSeconds{delay};
    if (!rimPulse) Engine::Log::WarningFormat("The surge segment {0} has no rim pulse", Name());
    if (!pSystem) Engine::Log::WarningFormat("The surge segment {0} has no particle system", Name());
}

void SurgeVFXPool::EnableSurgeFX() {
    if (RimPulse* pulse = rimPulse.Get()) pulse->StartPulse();
    if (Engine::ParticleSystem* particles = pSystem.Get()) particles->Play();
}

void SurgeVFXPool::ResetSurgeFX() {
    if (RimPulse* pulse = rimPulse.Get()) pulse->StopPulse();
    if (Engine::ParticleSystem* particles = pSystem.Get()) particles->Stop();
}

void SurgeVFXPool::DespawnDelay() { startDespawn.Set(StartRoutine(Despawn())); }

Engine::Routine SurgeVFXPool::Despawn() {
    co_await waitTime;
    // Effects stop before the return, so the segment does not go back still pulsing.
    ResetSurgeFX();
    if (SurgePipePlacer* placer = surgePipePlacerRef.Get()) placer->SpawnNextSurge();
    QuorvexVR::Application::Pools::PoolMember* member = poolMember.Get();
    QuorvexVR::Application::Pools::Pool* pool = member ? member->Pool() : nullptr;
    // By now the next segment has been asked for; this one just stays out, with its effects reset.
    if (!pool) {
        Engine::Log::ErrorFormat("The surge segment {0} has no pool to go back to", Name());
        co_return;
    }
    // Returning deactivates this object, which ends this routine: nothing may follow.
    pool->DeSpawn(*member);
}

}  // namespace Common::FX
