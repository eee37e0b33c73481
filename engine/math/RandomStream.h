#pragma once
// A seeded random generator of its own, for a user that must not move the shared sequence of Random:
// an input source whose draws would otherwise change what the game draws. The same generator and the
// same distributions as Random, so a stream and Random seeded alike give the same numbers.
#include <array>
#include <cstdint>

namespace Engine {

class RandomStream {
public:
    // The seed of a world that is given none.
    static constexpr std::uint64_t DefaultSeed = 0x5EED5EED5EED5EEDull;

    explicit RandomStream(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t NextBits();
    int Range(int minInclusive, int maxExclusive);          // [min, max); min when max <= min
    float Range(float minInclusive, float maxInclusive);    // [min, max]; ends in either order
    float Value();                                          // [0, 1]

private:
    std::array<std::uint64_t, 4> state{};
};

}  // namespace Engine
