#pragma once
// A curve of one float over time, given as keys with tangents and evaluated as cubic Hermite segments;
// it holds the first and last key's value outside its keys. A key made from a time and a value alone
// has flat tangents. Used for width curves of lines, haptic strength patterns and similar scene values.
#include <vector>

namespace Engine {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys of equal time keep their order.
    explicit AnimationCurve(std::vector<CurveKey> keys);
    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<CurveKey>& Keys() const { return keys; }
    int Length() const { return static_cast<int>(keys.size()); }
    // The time of the last key; 0 without keys.
    float LastKeyTime() const { return keys.empty() ? 0.0f : keys.back().time; }

private:
    std::vector<CurveKey> keys;
};

}  // namespace Engine
