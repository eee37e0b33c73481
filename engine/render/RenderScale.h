#pragma once
// The headset's render resolution: the scale of the eye textures (reallocated when it changes) and
// the share of them drawn each frame. Per world; the static accessor reads the current one.
#include "engine/core/Subsystem.h"

namespace Engine {

class RenderScale : public Subsystem {
public:
    explicit RenderScale(World&) {}

    static RenderScale& Current();

    float EyeTextureResolutionScale() const { return eyeTextureScale; }
    // Kept in (0, 2]; a non-finite or non-positive value is refused with a log line.
    bool SetEyeTextureResolutionScale(float value);
    int EyeTextureReallocations() const { return reallocations; }

    float RenderViewportScale() const { return viewportScale; }
    // Kept in [0, 1].
    bool SetRenderViewportScale(float value);

private:
    float eyeTextureScale = 1.0f;
    float viewportScale = 1.0f;
    int reallocations = 0;
};

}  // namespace Engine
