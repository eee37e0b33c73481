/*
 * Drives two material properties from the timeline's clock in a routine that runs until it is
 * stopped. OnBegin looks up the material and the clock that Pulse reads, and StartPulse and
 * StopPulse own the routine's slot.
 */
#include "common/fx/RimPulse.h"

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"

namespace Common::FX {

void RimPulse::OnBegin() {
    rend.Reset(GetComponent<Engine::Renderer>());
    mat = rend ? rend->GetMaterial() : nullptr;
    SetRimColor(rimColorActive);
    timeline.Reset(TakeTimeline(*this, MissingTimeline::Named));
}

void RimPulse::SetRimColor(const Engine::Color& color) const {
    if (mat) mat->SetColor("_RimColor", color);
}

void RimPulse::StartPulse() {
    rimPulseEffect.Stop();
    rimPulseEffect.Set(StartRoutine(Pulse()));
    SetRimColor(rimColorActive);
}

void RimPulse::StopPulse() {
    rimPulseEffect.Stop();
    SetRimColor(rimColorOff);
}

Engine::Routine RimPulse::Pulse() {
    for (;;) {
        const Engine::Timeline* clock = timeline.Get();
        if (clock && mat) {
            const float t = static_cast<float>(clock->Time());
            // With a duration of 1, a time of 1.25 folds back to 0.75, which gives a rim power of
            // 22.5 between 0 and 30.
            const float p = Engine::Mathf::Clamp01(Engine::Mathf::PingPong(t, duration));
            mat->SetFloat("_RimPower", Engine::Mathf::Lerp(rimPowerLow, rimPowerHigh, p));
            mat->SetTextureOffset("_MainTex", {t * scrollSpeed.x, t * scrollSpeed.y});
        }
        // Reached without a clock or material too, so the endless loop always yields.
        co_await Engine::NextFrame{};
    }
}

}  // namespace Common::FX
