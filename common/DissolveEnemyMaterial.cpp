/*
 * Activation fetches the renderer's material and a timeline; each tick then adds the timeline's
 * delta and writes the scaled sum.
 */
#include "common/DissolveEnemyMaterial.h"

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"

namespace Common {

void DissolveEnemyMaterial::OnActivate() {
    initializationTime = 0.0f;
    rend.Reset(GetComponent<Engine::MeshRenderer>());
    mat = rend ? rend->GetMaterial() : nullptr;
    if (rend) rend->SetMaterial(mat);
    timeline.Reset(TakeTimeline(*this, MissingTimeline::Plain));
}

void DissolveEnemyMaterial::Tick() {
    const Engine::Timeline* clock = timeline.Get();
    if (!clock) return;
    initializationTime += static_cast<float>(clock->DeltaTime());
    // Half a second at dissolveSpeed 2 writes 1. The seconds add up even without a material.
    if (mat) mat->SetFloat("_DissolveAmount", initializationTime * dissolveSpeed);
}

}  // namespace Common
