/*
 * Pulses a light on its own object, taking the Light already there or adding one.
 */
#include "common/AddLight.h"

#include <cmath>

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"

namespace Common {

void AddLight::OnBegin() {
    Engine::Light* light = GetComponent<Engine::Light>();
    if (!light) light = &GetGameObject().AddComponent<Engine::Light>();
    light->color = trailLightColor;
    light->range = trailLightRange;
    trailLight.Reset(light);
    timeline.Reset(TakeTimeline(*this, MissingTimeline::Plain));
}

void AddLight::Tick() {
    Engine::Light* light = trailLight.Get();
    const Engine::Timeline* clock = timeline.Get();
    if (!light || !clock) return;
    light->intensity = trailLightIntensity;
    // `amplitude` scales the time, so it sets the pulse's speed and not its height: a
    // baseBrightness of 2 swings between 0 and 2.
    trailLightIntensity = std::sin(static_cast<float>(clock->Time()) * amplitude) + baseBrightness - 1.0f;
}

}  // namespace Common
