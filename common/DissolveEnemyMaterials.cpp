/*
 * Set-up fetches the materials and the timeline once, and each tick writes one shared amount to
 * both materials.
 */
#include "common/DissolveEnemyMaterials.h"

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Common {

void DissolveEnemyMaterials::OnBegin() {
    rend.Reset(GetComponent<Engine::MeshRenderer>());
    if (rend) {
        mats = rend->GetMaterials();
        rend->SetMaterials(mats);
    }
    // An object without a mesh renderer ends up here too, with an empty list.
    if (mats.size() < 2)
        Engine::Log::ErrorFormat("DissolveEnemyMaterials on {0} needs two materials and has {1}; it dissolves nothing",
                                 Name(), mats.size());
    timeline.Reset(TakeTimeline(*this, MissingTimeline::Plain));
}

void DissolveEnemyMaterials::Tick() {
    const Engine::Timeline* clock = timeline.Get();
    // Must come before the indexing below, which relies on entries 0 and 1.
    if (!clock || mats.size() < 2) return;
    initializationTime += static_cast<float>(clock->DeltaTime());
    const float amount = dissolveSpeed * initializationTime;
    mats[1]->SetFloat("_DissolveAmount", amount);
    mats[0]->SetFloat("_DissolveAmount", amount);
}

}  // namespace Common
