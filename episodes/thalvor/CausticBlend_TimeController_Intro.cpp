/*
 * Drives the blend of a single material with a running sum of timeline steps, using the timeline
 * and material looked up at begin.
 */
#include "episodes/thalvor/CausticBlend_TimeController_Intro.h"

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"

namespace Thalvor {

void CausticBlend_TimeController_Intro::OnBegin() {
    // The sum restarts from 0 here; without a timeline it stays there, since Tick returns early.
    initializationTime = 0.0f;
    timeline.Reset(Common::TakeTimeline(*this, Common::MissingTimeline::Plain));
    rend.Reset(GetComponentInChildren<Engine::Renderer>());
    if (Engine::Renderer* renderer = rend.Get()) mat = renderer->GetMaterial();
}

void CausticBlend_TimeController_Intro::Tick() {
    const Engine::Timeline* clock = timeline.Get();
    if (!clock) return;
    initializationTime += static_cast<float>(clock->DeltaTime());
    if (Engine::Material* material = mat.get()) material->SetFloat("t", initializationTime);
}

}  // namespace Thalvor
