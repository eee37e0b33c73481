#pragma once
// One surge segment: when something leaves it, it pulses its rim and plays its particles; `delay`
// seconds later (engine time) it resets them, has its row place the next segment, and goes back to its
// pool. A second trigger before then restarts the wait.
#include "common/fx/RimPulse.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineSlot.h"
#include "engine/render/ParticleSystem.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Common::FX {

class SurgePipePlacer;

class SurgeVFXPool : public Engine::Component {
public:
    SurgeVFXPool() = default;

    Engine::Ref<QuorvexVR::Application::Pools::PoolMember> poolMember;
    float delay = 2.0f;
    Engine::RunState<Engine::Handle<SurgePipePlacer>> surgePipePlacerRef;
    Engine::RunState<Engine::Handle<RimPulse>> rimPulse;
    Engine::RunState<Engine::Handle<Engine::ParticleSystem>> pSystem;
    Engine::RoutineSlot startDespawn;
    Engine::RunState<Engine::WaitForSeconds> waitTime;

    void OnBegin() override;
    void EnableSurgeFX();
    void ResetSurgeFX();
    void DespawnDelay();

private:
    Engine::Routine Despawn();
};

}  // namespace Common::FX
