/*
 * Holds two scales with different rules: the eye texture scale has only its top clamped, the
 * viewport scale both ends.
 */
#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

RenderScale& RenderScale::Current() { return World::Current()->GetSubsystem<RenderScale>(); }

bool RenderScale::SetEyeTextureResolutionScale(float value) {
    if (!std::isfinite(value) || value <= 0.0f) {
        Log::Error(fmt::format("Eye texture scale {0} refused.", value));
        return false;
    }
    const float clamped = std::min(value, 2.0f);
    // Compared after clamping: setting 3 stores 2, and setting 3 again counts no further
    // reallocation.
    if (clamped != eyeTextureScale) ++reallocations;
    eyeTextureScale = clamped;
    return true;
}

bool RenderScale::SetRenderViewportScale(float value) {
    // Clamping would pass NaN through, so it is refused first.
    if (!std::isfinite(value)) {
        Log::Error(fmt::format("Render viewport scale {0} refused.", value));
        return false;
    }
    viewportScale = std::clamp(value, 0.0f, 1.0f);
    return true;
}

}  // namespace Engine
