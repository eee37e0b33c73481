#pragma once
// The game's seeded random generator: the current world's (see World::GetRandom), seeded from the
// world's settings, so each world draws its own sequence and a run repeats. Same seed, same sequence,
// on every machine: the distributions are our own, not the standard library's (whose output is left
// to the implementation). A draw with no world running is a fault and throws std::logic_error.
// RandomStream is the same generator for a user that needs a sequence of its own.
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/math/RandomStream.h"

namespace Engine {

// Single-threaded: call it from the main thread only.
class Random {
public:
    static constexpr std::uint64_t DefaultSeed = RandomStream::DefaultSeed;

    // Seeds the current world's generator again.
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
