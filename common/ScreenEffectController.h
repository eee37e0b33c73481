#pragma once
// The base of the screen-effect controllers: each switches one effect of the main camera's
// post-processing profile on while it is enabled and off when it is disabled, writing only the
// settings it owns and leaving the rest as the profile has them.
//
// The post-processing behaviour is taken from the main camera when the controller is created. Without
// one (no main camera, no behaviour on it, or a behaviour without a profile) the controller switches
// itself off when it is activated, saying so once.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/PostProcessingBehaviour.h"

namespace Common {

class ScreenEffectController : public Engine::Component {
public:
    ScreenEffectController() = default;

    // The main camera's, found at creation unless the scene set it.
    Engine::Handle<Engine::PostProcessingBehaviour> PBehavior;

    void OnCreate() override;

protected:
    // The profile to write; none when the camera carries none.
    Engine::PostProcessingProfile* Profile() const;
    // At activation: the profile, or none after the controller has disabled itself.
    Engine::PostProcessingProfile* ProfileOrDisable();
    // Writes the classic vignette's colour and shape into the profile's record, keeping the rest.
    void WriteVignette(const Engine::Color& color, float intensity, float smoothness, float roundness) const;
    void SwitchVignetteOff() const;

private:
    bool reportedMissing = false;
};

}  // namespace Common
