#pragma once
// Returns a pooled particle effect to its pool once its particle system has stopped playing.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

namespace QuorvexVR::Application::Pools {
class PoolMember;
}

namespace Orthelle {

class ParticleDespawner : public Engine::Component {
public:
    Engine::Handle<Engine::ParticleSystem> ps;
    Engine::Handle<QuorvexVR::Application::Pools::PoolMember> poolMember;

    void OnBegin() override;
    void Tick() override;
};

}  // namespace Orthelle
