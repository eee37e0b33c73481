#pragma once
// Grows its object towards (xMaxScale, yMaxScale, zMaxScale) times the scale it had when activated,
// approaching exponentially at `speed` on its timeline; deactivation puts back the scene's
// originalScale.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"

namespace Common {

class ObjectScaler : public Engine::Component {
public:
    ObjectScaler() = default;

    float xMaxScale = 10.0f;
    float yMaxScale = 10.0f;
    float zMaxScale = 10.0f;
    Engine::Vector3 originalScale{1.0f};
    float speed = 1.0f;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
    Engine::RunState<Engine::Vector3> targetScale{1.0f};

    void OnActivate() override;
    void Tick() override;
    void OnDeactivate() override;
};

}  // namespace Common
