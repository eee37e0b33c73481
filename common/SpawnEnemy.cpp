/*
 * Activation restarts the counter and looks up the renderer and timeline again, then each tick
 * adds the timeline's delta and writes the result to the material.
 */
#include "common/SpawnEnemy.h"

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"

namespace Common {

void SpawnEnemy::Write(float value) const {
    const Engine::SkinnedMeshRenderer* renderer = rend.Get();
    if (Engine::MaterialPtr shared = renderer ? renderer->SharedMaterial() : nullptr)
        shared->SetFloat("_DissolveColorAmount", value);
}

void SpawnEnemy::OnActivate() {
    dissolveAmount = -1.0f;
    rend.Reset(GetComponent<Engine::SkinnedMeshRenderer>());
    Write(-1.0f);
    timeline.Reset(TakeTimeline(*this, MissingTimeline::Silent));
}

void SpawnEnemy::Tick() {
    const Engine::Timeline* clock = TimelineOrReportOnce(timeline, *this, reportedMissing);
    if (!clock) return;
    dissolveAmount += static_cast<float>(clock->DeltaTime());
    // Only the written value is clamped; the counter itself keeps growing past 1.
    Write(Engine::Mathf::Clamp(dissolveAmount, -1.0f, 1.0f));
}

}  // namespace Common
