#include "common/DissolveEnemy.h"

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"

void DissolveEnemy::Write(float value) const {
    Engine::SkinnedMeshRenderer* renderer = rend.Get();
    if (Engine::MaterialPtr own = renderer ? renderer->GetMaterial() : nullptr) own->SetFloat(matString, value);
}

void DissolveEnemy::OnActivate() {
    dissolveTime = 0.0f;
    rend.Reset(GetComponent<Engine::SkinnedMeshRenderer>());
    // Each activation puts the scene's material back, so the renderer makes a fresh copy of it; the
    // copy of the last activation is freed with the last reference to it.
    if (rend) rend->SetMaterial(dissolveMat);
    Write(0.0f);
    timeline.Reset(Common::TakeTimeline(*this, Common::MissingTimeline::Silent));
}

void DissolveEnemy::Tick() {
    const Engine::Timeline* clock = Common::TimelineOrReportOnce(timeline, *this, reportedMissing);
    if (!clock) return;
    dissolveTime += static_cast<float>(clock->DeltaTime());
    Write(Engine::Mathf::Clamp01(dissolveTime));
}

void DissolveEnemy::OnDeactivate() {
    dissolveTime = 0.0f;
    Write(0.0f);
}
