#pragma once
// While enabled, the main camera's vignette fades from `intensity` to 0 at `fadeSpeed` per second of
// its timeline, then stays on at 0 until disabled; every enabling starts again from the beginning.
#include "common/ScreenEffectController.h"
#include "engine/math/Color.h"
#include "engine/timecontrol/Timeline.h"

namespace Common {

class PostProcessVignetteFadeController : public ScreenEffectController {
public:
    PostProcessVignetteFadeController() = default;

    Engine::Color color = Engine::Color::Black();
    float intensity = 1.0f;
    float smoothness = 0.2f;
    float roundness = 1.0f;
    float fadeSpeed = 1.0f;
    Engine::Handle<Engine::Timeline> timeline;
    float initializationTime = 0.0f;

    void OnCreate() override;
    void OnActivate() override;
    void Tick() override;
    void OnDeactivate() override { SwitchVignetteOff(); }

protected:
    // The intensity shown at `fraction` (0..1) of the way through.
    virtual float FadedIntensity(float fraction) const;
};

}  // namespace Common
