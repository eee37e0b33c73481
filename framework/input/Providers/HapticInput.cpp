/*
 * Mixes overlapping pulses by adding their strengths and clamping the sum for output. The first
 * queued clip swaps the control's update action for the clip countdown, and removing the last one
 * puts the default action back.
 */
#include "framework/input/Providers/HapticInput.h"

#include <algorithm>

namespace QuorvexVR::Application::Input::Providers {

HapticInput::HapticInput(Provider& provider, const std::type_info&) : InputType(provider, false) {}

void HapticInput::Pulse(float duration, float strength, const Engine::Timeline* timeline) {
    if (!InputActive()) return;
    AddClip(HapticClip(strength, duration, timeline));
}

void HapticInput::AddClip(const HapticClip& clip) {
    if (hapticClips.empty()) {
        totalStrength = 0.0f;
        SetClampedStrength(0.0f);
        OnUpdateAction.Clear();
        OnUpdateAction += Engine::Delegate<>::Bind<&HapticInput::UpdateClips>(this);
    }
    // The unclamped sum is kept so removal can subtract exactly: 0.7 and 0.6 add to 1.3 and output
    // 1, and when the 0.6 expires the output falls to 0.7.
    totalStrength += clip.Strength;
    // Clamped on both sides: a sum of pulses can fall back above 1 as clips expire.
    SetClampedStrength(std::clamp(totalStrength, 0.0f, 1.0f));
    hapticClips.push_back(clip);
    PerformPulse();
}

void HapticInput::RemoveClip(std::size_t index) {
    if (index >= hapticClips.size()) return;
    // Copied out first, because the erase destroys the clip.
    const float strength = hapticClips[index].Strength;
    hapticClips.erase(hapticClips.begin() + static_cast<std::ptrdiff_t>(index));
    if (!hapticClips.empty()) {
        totalStrength -= strength;
        SetClampedStrength(std::clamp(totalStrength, 0.0f, 1.0f));
        return;
    }
    // Set to zero rather than subtracted, so no rounding error outlives the last clip.
    totalStrength = 0.0f;
    SetClampedStrength(0.0f);
    OnUpdateAction.Clear();
    OnUpdateAction += DefaultAction();
}

void HapticInput::UpdateClips() {
    std::size_t i = 0;
    while (i < hapticClips.size()) {
        if (hapticClips[i].IsExpired()) RemoveClip(i);  // the next clip moves into slot i
        else ++i;
    }
}

void HapticInput::SetClampedStrength(float value) {
    if (value == clampedStrength) return;
    clampedStrength = value;
    OnClampStrengthChanged();
}

}  // namespace QuorvexVR::Application::Input::Providers
