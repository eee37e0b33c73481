#pragma once
// An emission colour wave on a mesh's own material: "_EmissionColor" swings between white and
// mid-grey, `speed` seconds of its timeline each way.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timecontrol/Timeline.h"

namespace Common {

class EmissiveMapWaveController : public Engine::Component {
public:
    EmissiveMapWaveController() = default;

    float speed = 1.0f;
    Engine::RunState<Engine::Handle<Engine::MeshRenderer>> rend;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;

    void OnBegin() override;
    void Tick() override;
};

}  // namespace Common
