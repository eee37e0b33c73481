#pragma once
// One queued haptic pulse: a strength for a duration, counted on a timeline when one is given, else
// on the engine's frame time.
#include "engine/core/Handle.h"
#include "engine/timecontrol/Timeline.h"

namespace QuorvexVR::Application::Input::Providers {

class HapticClip final {
public:
    HapticClip(float strength, float duration, const Engine::Timeline* timeline)
        : Strength(strength), duration(duration), timeline(const_cast<Engine::Timeline*>(timeline)) {}

    float Strength;

    float DeltaTime() const;
    // Counts this step and tells whether the clip has now run longer than its duration.
    bool IsExpired();

private:
    float duration;
    Engine::Handle<Engine::Timeline> timeline;
    float time = 0.0f;
};

}  // namespace QuorvexVR::Application::Input::Providers
