#pragma once
// The colour grading of a screen-effect profile: the exposure applied to the finished image, in
// stops (0 leaves it as it is, negative darkens).
#include "engine/render/PostProcessingModel.h"

namespace Engine {

struct ColorGradingSettings {
    float postExposure = 0.0f;

    bool operator==(const ColorGradingSettings&) const = default;
};

class ColorGradingModel : public PostProcessingModel<ColorGradingSettings> {};

}  // namespace Engine
