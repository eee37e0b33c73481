#pragma once
// Returns a pooled effect to its pool once `waitTime` seconds of its timeline have passed since it was
// handed out.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/timecontrol/Timeline.h"

namespace QuorvexVR::Application::Pools {
class PoolMember;
}

namespace Orthelle::Prototype {

class TimedDespawner : public Engine::Component {
public:
    TimedDespawner() = default;

    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<QuorvexVR::Application::Pools::PoolMember> poolMember;
    float waitTime = 1.5f;
    float t = 0.0f;

    void OnActivate() override;
    void Tick() override;
};

}  // namespace Orthelle::Prototype
