#pragma once
// The shared seeded random generator. Same seed, same sequence, on every machine: the distributions are
// our own, not the standard library's (whose output is left to the implementation).
// RandomStream is the same generator for a user that needs a sequence of its own.
#include <cstdint>

#include "engine/math/Math.h"

namespace Engine {

// Process-wide and single-threaded: call it from the main thread only. Before any InitState the generator
// holds the state of InitState(DefaultSeed), so a run that never seeds still repeats.
class Random {
public:
    static constexpr std::uint64_t DefaultSeed = 0x5EED5EED5EED5EEDull;

    static void InitState(std::uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);  // [min, max); min when max <= min
    static float Range(float minInclusive, float maxInclusive);  // [min, max]; ends in either order
    static float Value();  // [0, 1]
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Vector2 InsideUnitCircle();
    static Quaternion Rotation();
    static std::uint64_t NextBits();
};

}  // namespace Engine
