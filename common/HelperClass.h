#pragma once
// Small maths and random helpers shared by the hub and the episodes. Random draws come from the
// engine's one seeded generator, so a run repeats.
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EnumValues.h"
#include "engine/core/Random.h"
#include "engine/math/Math.h"

class HelperClass {
public:
    // Maps value from [oldmin, oldmax] onto [newmin, newmax], not clamped. An empty source range
    // (oldmin == oldmax) has no slope: logged once, and the value maps to newmin below oldmin and to
    // newmax from oldmin on.
    static float remapRange(float oldmin, float oldmax, float newmin, float newmax, float value);
    // The same, clamped to the target range whichever way round it is given (callers pass 1 .. 0).
    static float remapRangeClamped(float oldmin, float oldmax, float newmin, float newmax, float value);

    // |a - b|² <= tolerance².
    static bool nearlyEqual(const Engine::Vector3& a, const Engine::Vector3& b, float tolerance);
    // Compares magnitudes: ||a| - |b|| <= tolerance, so -1 and 1 are nearly equal.
    static bool nearlyEqual(float a, float b, float tolerance);
    static bool nearlyEqual(int a, int b, int tolerance);

    // start <= value <= end; the second comparison is made only when the first holds.
    template <class T>
    static bool IsBetween(const T& value, const T& start, const T& end) {
        if (value < start) return false;
        return !(end < value);
    }

    // In place: for i from 0 to n - 2, swap i with a uniform j in [i, n). Lists of 0 or 1 elements
    // draw nothing.
    template <class T>
    static void Shuffle(std::vector<T>& ts) {
        const int count = static_cast<int>(ts.size());
        for (int i = 0; i + 1 < count; ++i) {
            const int j = Engine::Random::Range(i, count);
            T saved = std::move(ts[static_cast<std::size_t>(i)]);
            ts[static_cast<std::size_t>(i)] = std::move(ts[static_cast<std::size_t>(j)]);
            ts[static_cast<std::size_t>(j)] = std::move(saved);
        }
    }

    // One declared value of T, uniformly (T lists its values through Engine::EnumValues).
    template <Engine::ListedEnum T>
    static T RandomEnumValue() {
        constexpr auto& values = Engine::EnumValues<T>::Values;
        static_assert(values.size() > 0, "an enumeration with no values has none to draw");
        static_assert(Engine::EnumValuesAscending<T>(), "list the values once each, in ascending order");
        return values[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(values.size())))];
    }
};
