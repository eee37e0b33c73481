/*
 * Checks values before they reach the render settings: a refused value is logged and the previous
 * one stays in force.
 */
#include "engine/render/QualitySettings.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

// Needs a current world, since the pointer is used without a check.
QualitySettings& QualitySettings::Current() { return World::Current()->GetSubsystem<QualitySettings>(); }

bool QualitySettings::SetShadowDistance(float value) {
    // NaN compares false with everything, so `value < 0` alone would let it through; the finite
    // test stops it. Zero is accepted.
    if (!std::isfinite(value) || value < 0.0f) {
        Log::Error(fmt::format("Shadow distance {0} refused.", value));
        return false;
    }
    shadowDistance = value;
    return true;
}

bool QualitySettings::SetShadowCascades(int count) {
    // A count of 1 is refused too, not rounded to a neighbour.
    if (count != 0 && count != 2 && count != 4) {
        Log::Error(fmt::format("Shadow cascade count {0} refused; use 0, 2 or 4.", count));
        return false;
    }
    shadowCascades = count;
    return true;
}

bool QualitySettings::SetPixelLightCount(int value) {
    if (value < 0) {
        Log::Error(fmt::format("Pixel light count {0} refused.", value));
        return false;
    }
    pixelLightCount = value;
    return true;
}

bool QualitySettings::SetLodBias(float value) {
    // Unlike the shadow distance, zero is refused here.
    if (!std::isfinite(value) || value <= 0.0f) {
        Log::Error(fmt::format("Level-of-detail bias {0} refused.", value));
        return false;
    }
    lodBias = value;
    return true;
}

bool QualitySettings::SetAntiAliasing(int samples) {
    if (samples != 0 && samples != 2 && samples != 4 && samples != 8) {
        Log::Error(fmt::format("Anti-aliasing sample count {0} refused; use 0, 2, 4 or 8.", samples));
        return false;
    }
    antiAliasing = samples;
    return true;
}

}  // namespace Engine
