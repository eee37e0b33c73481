#pragma once
// The render quality of a world: shadows, lights, particles, level of detail, multisampling.
// Headless nothing is drawn; the values are kept for the code that reads them and for tests. The
// static accessors read and write the current world's settings.
#include "engine/core/Subsystem.h"

namespace Engine {

enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };

class QualitySettings : public Subsystem {
public:
    explicit QualitySettings(World&) {}

    static QualitySettings& Current();

    float shadowDistance = 150.0f;
    int shadowCascades = 4;  // 0, 2 or 4
    ShadowQuality shadows = ShadowQuality::All;
    int pixelLightCount = 4;
    bool softParticles = true;
    float lodBias = 1.0f;
    int antiAliasing = 0;  // multisample count: 0, 2, 4 or 8

    // Setters keep the values in the ranges the renderer takes; false (and a log) when refused.
    bool SetShadowDistance(float value);
    bool SetShadowCascades(int count);
    void SetShadows(ShadowQuality value) { shadows = value; }
    bool SetPixelLightCount(int value);
    void SetSoftParticles(bool value) { softParticles = value; }
    bool SetLodBias(float value);
    bool SetAntiAliasing(int samples);
};

}  // namespace Engine
