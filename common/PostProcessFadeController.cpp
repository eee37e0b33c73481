/*
 * Holds its own vignette settings from creation on and hands them to the profile at activation.
 */
#include "common/PostProcessFadeController.h"

#include "engine/core/GameObject.h"

namespace Common {

void PostProcessFadeController::OnCreate() {
    // Must run first: it finds the behaviour that Profile reads on the next line.
    ScreenEffectController::OnCreate();
    if (const Engine::PostProcessingProfile* profile = Profile()) vignetteSet = profile->vignette.GetSettings();
    vignetteSet.mode = Engine::VignetteModel::Mode::Masked;
}

void PostProcessFadeController::OnActivate() {
    Engine::PostProcessingProfile* profile = ProfileOrDisable();
    if (!profile) return;
    profile->vignette.enabled = true;
    vignetteSet.opacity = 1.0f;
    profile->vignette.SetSettings(vignetteSet);
}

void PostProcessFadeController::OnDeactivate() {
    SwitchVignetteOff();
    // Changes the local copy alone; the profile's record still holds opacity 1 with the effect
    // switched off.
    vignetteSet.opacity = 0.0f;
}

}  // namespace Common
