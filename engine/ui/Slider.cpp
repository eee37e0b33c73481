/*
 * Holds a slider's value and tells listeners about real changes.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/math/Math.h"

namespace Engine {

void Slider::SetValue(float v) {
    // std::clamp needs its low bound first, so reversed ends are ordered here.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    float next = std::clamp(v, low, high);
    if (wholeNumbers) next = static_cast<float>(Mathf::RoundToInt(next));
    if (next == value) return;
    // Stored before the event, so listeners reading Value() see the new one.
    value = next;
    onValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const { return Mathf::InverseLerp(minValue, maxValue, value); }

}  // namespace Engine
