#pragma once
// The pulse of a light volume: its rim and size swell and ebb over `duration` seconds of its timeline
// (ping-pong), and its texture scrolls with the timeline's time.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/RunState.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/timecontrol/Timeline.h"

namespace Thalvor {

class HeadLight_FadePulse : public Engine::Component {
public:
    static constexpr const char* rimName = "_Rim";
    static constexpr const char* sizeName = "_Size";
    static constexpr const char* mainTexture = "_MainTex";

    float rimPowerLow = 1.0f;
    float rimPowerHigh = 11.0f;
    float volumePowerLow = 2.0f;
    float volumePowerHigh = 10.0f;
    float duration = 1.0f;
    Engine::Handle<Engine::Renderer> rend;
    Engine::RunState<Engine::MaterialPtr> mat;
    float scrollSpeedU = 1.0f;
    float scrollSpeedV = 1.0f;
    Engine::Handle<Engine::Timeline> timeline;
    Engine::Vector2 uvOffset{0.0f, 0.0f};
    float lerp = 0.0f;

    void OnBegin() override;
    void Tick() override;
};

}  // namespace Thalvor
