#pragma once
// Dissolves the first two of a mesh's own materials together: "_DissolveAmount" of each =
// dissolveSpeed x timeline seconds since it began. A renderer with fewer than two materials is left
// alone (said once at set-up).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timecontrol/Timeline.h"

namespace Common {

class DissolveEnemyMaterials : public Engine::Component {
public:
    DissolveEnemyMaterials() = default;

    Engine::RunState<Engine::Handle<Engine::MeshRenderer>> rend;
    float dissolveSpeed = 1.0f;
    Engine::RunState<float> initializationTime;
    Engine::RunState<std::vector<Engine::MaterialPtr>> mats;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;

    void OnBegin() override;
    void Tick() override;
};

}  // namespace Common
