#pragma once
// The "color.r" ... "color.a" animatable channels shared by images and texts.
#include <optional>
#include <string_view>

#include "engine/math/Math.h"

namespace Engine {

inline float* ColorChannel(Color& color, std::string_view property) {
    if (property == "color.r") return &color.r;
    if (property == "color.g") return &color.g;
    if (property == "color.b") return &color.b;
    if (property == "color.a") return &color.a;
    return nullptr;
}

inline bool SetColorChannel(Color& color, std::string_view property, float value) {
    float* channel = ColorChannel(color, property);
    if (!channel) return false;
    *channel = value;
    return true;
}

inline std::optional<float> GetColorChannel(Color color, std::string_view property) {
    float* channel = ColorChannel(color, property);
    if (!channel) return std::nullopt;
    return *channel;
}

}  // namespace Engine
