#pragma once
// The caustic light of a pooled track module: advances the blend time "t" of every material of its
// renderer by its timeline, once per frame. It runs only inside a pooled module (a pool member among
// its parents); the starting cave's caustics use the intro controller.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/RunState.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/timecontrol/Timeline.h"

namespace QuorvexVR::Application::Pools {
class PoolMember;
}

namespace Thalvor {

class CausticBlend_TimeController : public Engine::Component {
public:
    Engine::RunState<std::vector<Engine::MaterialPtr>> mat;
    Engine::Handle<Engine::Renderer> rend;
    float initializationTime = 0.0f;
    Engine::Handle<Engine::Timeline> timeline;
    Engine::Handle<QuorvexVR::Application::Pools::PoolMember> poolMember;

    void OnBegin() override;
    void Tick() override;
};

}  // namespace Thalvor
