#pragma once
// Switches the main camera's depth of field on with a fixed focus while enabled.
#include "common/ScreenEffectController.h"

namespace Common {

class PostProcessDepthFieldController : public ScreenEffectController {
public:
    PostProcessDepthFieldController() = default;

    float focusDistance = 10.0f;
    float aperture = 32.0f;
    float focalLength = 100.0f;

    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace Common
