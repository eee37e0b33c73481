/*
 * Adds up timeline time since activation and rewrites the vignette from it each tick.
 * FadedIntensity turns progress into strength, which lets a subclass change the direction alone.
 */
#include "common/PostProcessVignetteFadeController.h"

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"

namespace Common {

void PostProcessVignetteFadeController::OnCreate() {
    ScreenEffectController::OnCreate();
    timeline.Reset(TakeTimeline(*this, MissingTimeline::Silent));
}

void PostProcessVignetteFadeController::OnActivate() {
    initializationTime = 0.0f;
    Engine::PostProcessingProfile* profile = ProfileOrDisable();
    if (!profile) return;
    profile->vignette.enabled = true;
    // Reached only with a profile, so a controller that has just disabled itself does not report
    // its timeline too.
    if (!timeline) ReportMissingTimeline(*this, MissingTimeline::Named);
}

void PostProcessVignetteFadeController::Tick() {
    const Engine::Timeline* clock = timeline.Get();
    if (!clock) return;
    initializationTime += static_cast<float>(clock->DeltaTime());
    // At fadeSpeed 0.5, one second gives fraction 0.5 and an intensity of 1 shows as 0.5; from two
    // seconds on the clamp holds the end value.
    WriteVignette(color, FadedIntensity(Engine::Mathf::Clamp01(initializationTime * fadeSpeed)), smoothness, roundness);
}

float PostProcessVignetteFadeController::FadedIntensity(float fraction) const {
    return Engine::Mathf::Lerp(intensity, 0.0f, fraction);
}

}  // namespace Common
