/*
 * Both remap functions share Remap, which holds the linear formula and the empty-range case; the
 * clamped one only limits its result. The nearlyEqual overloads differ in meaning: the vector one
 * measures distance, the scalar ones compare magnitudes.
 */
#include "common/HelperClass.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"

namespace {

// Once a run: a remap in a frame loop would otherwise log every frame.
const Engine::WorldLocal<bool> emptyRangeReported{false};

float Remap(float oldmin, float oldmax, float newmin, float newmax, float value) {
    // Caught first because the formula below would divide by zero.
    if (oldmax == oldmin) {
        bool* reported = emptyRangeReported.InCurrent();
        // Without a current world there is no flag to consult, so the message is logged on each
        // call.
        if (!reported || !*reported)
            Engine::Log::ErrorFormat("A range remap from the empty range {0} .. {1} has no slope; values map to an end "
                                     "of the target range.",
                                     oldmin, oldmax);
        if (reported) *reported = true;
        return value < oldmin ? newmin : newmax;
    }
    // Mapping 2.5 from 0 .. 10 onto 1 .. 0 gives -1 * 2.5 / 10 + 1 = 0.75.
    return (newmax - newmin) * (value - oldmin) / (oldmax - oldmin) + newmin;
}

}  // namespace

float HelperClass::remapRange(float oldmin, float oldmax, float newmin, float newmax, float value) {
    return Remap(oldmin, oldmax, newmin, newmax, value);
}

float HelperClass::remapRangeClamped(float oldmin, float oldmax, float newmin, float newmax, float value) {
    const float mapped = Remap(oldmin, oldmax, newmin, newmax, value);
    // std::clamp needs its low bound first, so a target of 1 .. 0 is put in order here.
    return std::clamp(mapped, std::min(newmin, newmax), std::max(newmin, newmax));
}

bool HelperClass::nearlyEqual(const Engine::Vector3& a, const Engine::Vector3& b, float tolerance) {
    const Engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z <= tolerance * tolerance;
}

bool HelperClass::nearlyEqual(float a, float b, float tolerance) {
    // -3 and 3.5 differ by 0.5 here, not by 6.5.
    return std::abs(std::abs(a) - std::abs(b)) <= tolerance;
}

bool HelperClass::nearlyEqual(int a, int b, int tolerance) {
    // In 64 bits, so the magnitude of the lowest int does not overflow.
    const long long difference = std::llabs(std::llabs(a) - std::llabs(b));
    return difference <= tolerance;
}
