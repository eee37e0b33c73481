#pragma once
// A full fade: while enabled, the masked vignette covers the view at full opacity. The vignette record
// is copied from the profile once, at creation, and set to masked; every enabling writes it whole.
#include "common/ScreenEffectController.h"

namespace Common {

class PostProcessFadeController : public ScreenEffectController {
public:
    PostProcessFadeController() = default;

    Engine::VignetteModel::Settings vignetteSet;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace Common
