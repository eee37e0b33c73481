#pragma once
// A one-shot particle effect from a pool: it plays when spawned and goes back to its pool at the end
// of the first frame in which its particles have stopped.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"

namespace QuorvexVR::Application::Pools {
class Pool;
class PoolMember;
}  // namespace QuorvexVR::Application::Pools

namespace Thalvor::FX {

class PooledParticleFX : public Engine::Component {
public:
    Engine::Handle<QuorvexVR::Application::Pools::Pool> poolOwner;
    Engine::Handle<QuorvexVR::Application::Pools::PoolMember> poolMember;
    Engine::Handle<Engine::ParticleSystem> particle;

    void OnCreate() override;
    void OnActivate() override;
    Engine::Routine WaitForDespawn();
};

}  // namespace Thalvor::FX
