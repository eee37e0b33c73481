#pragma once
// A colour as four channels from 0 to 1, alpha last (1 is opaque).

namespace Engine {

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
    static Color Black() { return {0, 0, 0, 1}; }
    static Color White() { return {1, 1, 1, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
    // Channel by channel, t clamped to [0, 1].
    static Color Lerp(const Color& a, const Color& b, float t);
};

}  // namespace Engine
