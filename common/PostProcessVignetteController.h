#pragma once
// Switches the main camera's vignette on with fixed colour and shape while enabled.
#include "common/ScreenEffectController.h"
#include "engine/math/Color.h"

namespace Common {

class PostProcessVignetteController : public ScreenEffectController {
public:
    PostProcessVignetteController() = default;

    Engine::Color color = Engine::Color::Black();
    float intensity = 0.8f;
    float smoothness = 0.2f;
    float roundness = 1.0f;

    void OnActivate() override;
    void OnDeactivate() override { SwitchVignetteOff(); }
};

}  // namespace Common
