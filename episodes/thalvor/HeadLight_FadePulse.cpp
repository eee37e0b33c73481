/*
 * Derives a light volume's pulse and texture scroll from the timeline's absolute time. Nothing is
 * summed between frames, so each tick's values depend only on the clock and the public settings.
 */
#include "episodes/thalvor/HeadLight_FadePulse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Thalvor {

void HeadLight_FadePulse::OnBegin() {
    rend.Reset(GetComponent<Engine::Renderer>());
    Engine::Renderer* renderer = rend.Get();
    if (!renderer) {
        Engine::Log::Error("Can't find Rend node");
        return;
    }
    mat = renderer->GetMaterial();
    renderer->SetMaterial(mat);
    timeline.Reset(GetComponentInParent<Engine::Timeline>(true));
    if (!timeline) Engine::Log::Error("missing timeline");
}

void HeadLight_FadePulse::Tick() {
    const Engine::Timeline* clock = timeline.Get();
    Engine::Material* material = mat.get();
    if (!clock || !material) return;
    const auto time = static_cast<float>(clock->Time());
    // With duration 1, a time of 1.25 gives 0.75, which puts the rim at 8.5 (between 1 and 11) and
    // the size at 8 (between 2 and 10).
    lerp = Engine::Mathf::PingPong(time, duration);
    material->SetFloat(rimName, Engine::Mathf::Lerp(rimPowerLow, rimPowerHigh, lerp));
    material->SetFloat(sizeName, Engine::Mathf::Lerp(volumePowerLow, volumePowerHigh, lerp));
    uvOffset = Engine::Vector2(time * scrollSpeedU, time * scrollSpeedV);
    material->SetTextureOffset(mainTexture, uvOffset);
}

}  // namespace Thalvor
