#pragma once
// A haptic control: mixes queued pulses into one strength from 0 to 1. Inactive on this headset,
// whose controller has no vibration: a pulse changes nothing and the output hooks are empty.
#include <cstddef>
#include <typeinfo>
#include <vector>

#include "framework/input/InputType.h"
#include "framework/input/Providers/HapticClip.h"

namespace QuorvexVR::Application::Input::Providers {

class HapticInput : public InputType {
public:
    void Pulse(float duration, float strength, const Engine::Timeline* timeline = nullptr);
    void AddClip(const HapticClip& clip);
    void RemoveClip(std::size_t index);
    // Every frame while clips are queued: counts each clip and removes the expired ones.
    void UpdateClips();

    float ClampedStrength() const { return clampedStrength; }
    std::size_t ClipCount() const { return hapticClips.size(); }

protected:
    HapticInput(Provider& provider, const std::type_info& controlType);

    // What a vibrating controller would drive; nothing here.
    virtual void PerformPulse() {}
    virtual void OnClampStrengthChanged() {}

private:
    void SetClampedStrength(float value);

    std::vector<HapticClip> hapticClips;
    float totalStrength = 0.0f;
    float clampedStrength = 0.0f;
};

}  // namespace QuorvexVR::Application::Input::Providers
