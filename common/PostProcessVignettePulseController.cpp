#include "common/PostProcessVignettePulseController.h"

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"

void PostProcessVignettePulseController::OnCreate() {
    ScreenEffectController::OnCreate();
    timeline.Reset(Common::TakeTimeline(*this, Common::MissingTimeline::Named));
}

void PostProcessVignettePulseController::OnActivate() {
    if (Engine::PostProcessingProfile* profile = ProfileOrDisable()) profile->vignette.enabled = true;
}

void PostProcessVignettePulseController::Tick() {
    const Engine::Timeline* clock = timeline.Get();
    if (!clock) return;
    const float swing = Engine::Mathf::PingPong(static_cast<float>(clock->Time()), pulseSpeed);
    WriteVignette(color, swing * intensity, smoothness, roundness);
}
