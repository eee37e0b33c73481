#include "common/DissolveEnemy.h"

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"

namespace Common {

void DissolveEnemy::Write(float value) const {
    Engine::SkinnedMeshRenderer* renderer = rend.Get();
    if (Engine::MaterialPtr own = renderer ? renderer->GetMaterial() : nullptr) own->SetFloat(matString, value);
}

void DissolveEnemy::PrepareCopy() {
    Engine::SkinnedMeshRenderer* renderer = rend ? rend.Get() : GetComponent<Engine::SkinnedMeshRenderer>();
    if (!renderer || !dissolveMat) return;
    ownCopy = renderer->MakeOwnCopy(*dissolveMat);
    copiedFrom = dissolveMat;
}

void DissolveEnemy::OnActivate() {
    dissolveTime = 0.0f;
    rend.Reset(GetComponent<Engine::SkinnedMeshRenderer>());
    // Each activation starts from the scene's material: the first makes the renderer's own copy of
    // it, later ones renew that copy from it in place and hand it back to the renderer.
    if (rend) {
        if (ownCopy && dissolveMat && copiedFrom.lock() == dissolveMat) {
            ownCopy->CopyPropertiesFrom(*dissolveMat);
            rend->SetMaterial(ownCopy);
        } else {
            rend->SetMaterial(dissolveMat);
            ownCopy = rend->GetMaterial();
            copiedFrom = dissolveMat;
        }
    }
    Write(0.0f);
    timeline.Reset(TakeTimeline(*this, MissingTimeline::Silent));
}

void DissolveEnemy::Tick() {
    const Engine::Timeline* clock = TimelineOrReportOnce(timeline, *this, reportedMissing);
    if (!clock) return;
    dissolveTime += static_cast<float>(clock->DeltaTime());
    Write(Engine::Mathf::Clamp01(dissolveTime));
}

void DissolveEnemy::OnDeactivate() {
    dissolveTime = 0.0f;
    Write(0.0f);
}

}  // namespace Common
