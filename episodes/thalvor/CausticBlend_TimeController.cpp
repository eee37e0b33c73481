/*
 * Feeds elapsed time to the materials of a pooled module. The begin step gathers the timeline,
 * materials and pool member once, and each tick then adds to one running sum and writes it out.
 */
#include "episodes/thalvor/CausticBlend_TimeController.h"

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Thalvor {

void CausticBlend_TimeController::OnBegin() {
    initializationTime = 0.0f;
    timeline.Reset(Common::TakeTimeline(*this, Common::MissingTimeline::Plain));
    rend.Reset(GetComponentInChildren<Engine::Renderer>());
    if (Engine::Renderer* renderer = rend.Get()) mat = renderer->GetMaterials();
    // Only its presence matters: Tick uses it as a test and reads nothing from it.
    poolMember.Reset(GetComponentInParent<QuorvexVR::Application::Pools::PoolMember>(true));
}

void CausticBlend_TimeController::Tick() {
    const Engine::Timeline* clock = timeline.Get();
    if (!poolMember || !clock) return;
    initializationTime += static_cast<float>(clock->DeltaTime());
    for (const Engine::MaterialPtr& material : mat)
        if (material) material->SetFloat("t", initializationTime);
}

}  // namespace Thalvor
