#pragma once
// The caustic light of the starting cave: advances the blend time "t" of its renderer's own material
// by its timeline, once per frame.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/RunState.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/timecontrol/Timeline.h"

namespace Thalvor {

class CausticBlend_TimeController_Intro : public Engine::Component {
public:
    Engine::RunState<Engine::MaterialPtr> mat;
    Engine::Handle<Engine::Renderer> rend;
    float initializationTime = 0.0f;
    Engine::Handle<Engine::Timeline> timeline;

    void OnBegin() override;
    void Tick() override;
};

}  // namespace Thalvor
