#pragma once
// The fade controller run the other way: the vignette grows from 0 to `intensity` and holds.
#include "common/PostProcessVignetteFadeController.h"

namespace Common {

class PostProcessVignetteFadeInController : public PostProcessVignetteFadeController {
public:
    PostProcessVignetteFadeInController() = default;

protected:
    float FadedIntensity(float fraction) const override { return Engine::Mathf::Lerp(0.0f, intensity, fraction); }
};

}  // namespace Common
