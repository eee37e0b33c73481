/*
 * Ages a haptic clip by timeline time, or by frame time once the timeline handle yields null;
 * reaching the exact duration isn't expiry.
 */
#include "framework/input/Providers/HapticClip.h"

#include "engine/core/Time.h"

namespace QuorvexVR::Application::Input::Providers {

float HapticClip::DeltaTime() const {
    if (const Engine::Timeline* t = timeline.Get()) return static_cast<float>(t->DeltaTime());
    return Engine::Time::DeltaTime();
}

bool HapticClip::IsExpired() {
    time += DeltaTime();
    return time > duration;
}

}  // namespace QuorvexVR::Application::Input::Providers
