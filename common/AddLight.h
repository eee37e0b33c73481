#pragma once
// A pulsing light added to its object: its intensity follows sin(timeline time x amplitude) +
// baseBrightness - 1, shown one frame after it is computed.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Light.h"
#include "engine/timecontrol/Timeline.h"

namespace Common {

class AddLight : public Engine::Component {
public:
    AddLight() = default;

    Engine::Color trailLightColor = Engine::Color::White();
    float baseBrightness = 1.0f;
    float amplitude = 1.0f;
    float trailLightRange = 7.0f;
    float trailLightIntensity = 1.0f;
    Engine::RunState<Engine::Handle<Engine::Light>> trailLight;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;

    void OnBegin() override;
    void Tick() override;
};

}  // namespace Common
