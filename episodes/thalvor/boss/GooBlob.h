#pragma once
// A blob of the boss's goo: it lives while its particles play and then goes back to the pool its
// spawner took it from.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace QuorvexVR::Application::Pools {
class Pool;
class PoolMember;
}  // namespace QuorvexVR::Application::Pools

namespace Thalvor::Boss {

class GooBlob : public Engine::Component {
public:
    Engine::Ref<Engine::ParticleSystem> gooParticles;
    Engine::Ref<QuorvexVR::Application::Pools::Pool> poolOwner;
    Engine::Ref<QuorvexVR::Application::Pools::PoolMember> poolMember;

    void Tick() override;
};

}  // namespace Thalvor::Boss
