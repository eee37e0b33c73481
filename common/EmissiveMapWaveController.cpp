/*
 * Each tick turns the timeline's absolute time into a grey level, so no phase is stored between
 * frames.
 */
#include "common/EmissiveMapWaveController.h"

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"

namespace Common {

void EmissiveMapWaveController::OnBegin() {
    rend.Reset(GetComponent<Engine::MeshRenderer>());
    timeline.Reset(TakeTimeline(*this, MissingTimeline::Plain));
}

void EmissiveMapWaveController::Tick() {
    Engine::MeshRenderer* renderer = rend.Get();
    const Engine::Timeline* clock = timeline.Get();
    if (!renderer || !clock) return;
    // At speed 1, times 0.25 and 1.75 both give t = 0.25, and so a grey of 0.875.
    const float t = Engine::Mathf::Clamp01(Engine::Mathf::PingPong(static_cast<float>(clock->Time()), speed));
    const float grey = Engine::Mathf::Lerp(1.0f, 0.5f, t);
    if (Engine::MaterialPtr own = renderer->GetMaterial()) own->SetColor("_EmissionColor", {grey, grey, grey, 1.0f});
}

}  // namespace Common
