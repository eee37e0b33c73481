/*
 * Derives the intensity from the timeline's running time instead of a counter, so enabling it
 * again joins the swing wherever the clock stands.
 */
#include "common/PostProcessVignettePulseController.h"

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"

namespace Common {

void PostProcessVignettePulseController::OnCreate() {
    ScreenEffectController::OnCreate();
    timeline.Reset(TakeTimeline(*this, MissingTimeline::Named));
}

void PostProcessVignettePulseController::OnActivate() {
    if (Engine::PostProcessingProfile* profile = ProfileOrDisable()) profile->vignette.enabled = true;
}

void PostProcessVignettePulseController::Tick() {
    const Engine::Timeline* clock = timeline.Get();
    if (!clock) return;
    // PingPong climbs to pulseSpeed and comes back: with pulseSpeed 2, time 3 gives 1, half the
    // peak.
    const float swing = Engine::Mathf::PingPong(static_cast<float>(clock->Time()), pulseSpeed);
    WriteVignette(color, swing * intensity, smoothness, roundness);
}

}  // namespace Common
