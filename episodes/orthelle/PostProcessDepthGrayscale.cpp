/*
 * Switches the material's ring pass on and off with the component and feeds it the elapsed share
 * of ringPassTime.
 */
#include "episodes/orthelle/PostProcessDepthGrayscale.h"

#include "common/TakeTimeline.h"

void PostProcessDepthGrayscale::OnActivate() {
    initializationTime = 0.0f;
    timeline.Reset(Common::TakeTimeline(*this, Common::MissingTimeline::Plain));
    if (mat) mat->SetFloat("_RunRingPass", 1.0f);
}

void PostProcessDepthGrayscale::OnDeactivate() {
    if (mat) mat->SetFloat("_RunRingPass", 0.0f);
}

void PostProcessDepthGrayscale::Tick() {
    const Engine::Timeline* clock = timeline.Get();
    if (!clock) return;
    initializationTime += static_cast<float>(clock->DeltaTime());
    // The check avoids dividing by zero; 5 seconds of 10 give 0.5, and the value passes 1
    // afterwards.
    if (mat && ringPassTime > 0.0f) mat->SetFloat("t", initializationTime / ringPassTime);
}
