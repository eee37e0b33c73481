#pragma once
// Dissolves a mesh's own material: "_DissolveAmount" = timeline seconds since activation x
// dissolveSpeed (not clamped); deactivation restarts the count.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timecontrol/Timeline.h"

namespace Common {

class DissolveEnemyMaterial : public Engine::Component {
public:
    DissolveEnemyMaterial() = default;

    Engine::RunState<Engine::Handle<Engine::MeshRenderer>> rend;
    float dissolveSpeed = 1.0f;
    Engine::RunState<float> initializationTime;
    Engine::RunState<Engine::MaterialPtr> mat;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;

    void OnActivate() override;
    void Tick() override;
    void OnDeactivate() override { initializationTime = 0.0f; }
};

}  // namespace Common
