/*
 * Sorts colour and alpha keys separately, then evaluates each list with the same Blend, so their
 * key times and counts need not match.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace Engine {

namespace {

template <class Key, class Value, class Read>
Value Blend(const std::vector<Key>& keys, float time, Value fallback, Read read) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return read(keys.front());
    if (time >= keys.back().time) return read(keys.back());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after time closes the segment. Where two inner keys share a time,
        // that exact time gives the earlier one and later times start from the other.
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
            // Alpha 1 at 0.2 and 0 at 0.6, read at 0.3, give t 0.25 and alpha 0.75.
            return read(keys[i - 1]) + (read(keys[i]) - read(keys[i - 1])) * t;
        }
    }
    return read(keys.back());
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
    : colorKeys(std::move(colors)), alphaKeys(std::move(alphas)) {
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    // Each list has its own fallback: colour keys without alpha keys are opaque, alpha keys
    // without colour keys fade white.
    const Vector3 rgb = Blend(colorKeys, time, Vector3(1.0f),
                              [](const GradientColorKey& k) { return Vector3(k.color.r, k.color.g, k.color.b); });
    const float alpha = Blend(alphaKeys, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.x, rgb.y, rgb.z, alpha};
}

}  // namespace Engine
