#pragma once
// Grows its object towards (xMaxScale, yMaxScale, zMaxScale) times the scale it had when activated,
// approaching exponentially at `speed` on its timeline; deactivation puts back the scene's
// originalScale.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"

class ObjectScaler : public Engine::Component {
public:
    ObjectScaler() = default;
    ObjectScaler(const ObjectScaler& other)
        : Engine::Component(other),
          xMaxScale(other.xMaxScale),
          yMaxScale(other.yMaxScale),
          zMaxScale(other.zMaxScale),
          originalScale(other.originalScale),
          speed(other.speed) {}

    float xMaxScale = 10.0f;
    float yMaxScale = 10.0f;
    float zMaxScale = 10.0f;
    Engine::Vector3 originalScale{1.0f};
    float speed = 1.0f;
    Engine::Handle<Engine::Timeline> timeline;
    Engine::Vector3 targetScale{1.0f};

    void OnActivate() override;
    void Tick() override;
    void OnDeactivate() override;
};
