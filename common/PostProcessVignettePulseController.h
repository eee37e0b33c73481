#pragma once
// While enabled, the main camera's vignette intensity swings between 0 and pulseSpeed x intensity,
// once every 2 x pulseSpeed seconds of its timeline.
#include "common/ScreenEffectController.h"
#include "engine/math/Color.h"
#include "engine/timecontrol/Timeline.h"

namespace Common {

class PostProcessVignettePulseController : public ScreenEffectController {
public:
    PostProcessVignettePulseController() = default;

    Engine::Color color = Engine::Color::Black();
    float intensity = 1.0f;
    float smoothness = 0.2f;
    float roundness = 1.0f;
    float pulseSpeed = 1.0f;
    Engine::Handle<Engine::Timeline> timeline;

    void OnCreate() override;
    void OnActivate() override;
    void Tick() override;
    void OnDeactivate() override { SwitchVignetteOff(); }
};

}  // namespace Common
