#include "engine/math/RandomStream.h"

#include <algorithm>

namespace Engine {

namespace {

// xoshiro256** 1.0 (Blackman and Vigna), seeded by splitmix64 as its authors recommend. Every step is
// integer arithmetic, and the float distributions below use only exact conversions and division, so
// the sequence is the same on every conforming machine.
constexpr std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

// splitmix64 is a bijection on its counter, so four successive outputs are never all zero (the one state
// xoshiro cannot leave).
void RandomStream::Seed(std::uint64_t seed) {
    for (auto& word : state) word = SplitMix64(seed);
}

std::uint64_t RandomStream::NextBits() {
    auto& s = state;
    const std::uint64_t result = RotateLeft(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 45);
    return result;
}

// Unbiased: the top 32 bits are drawn again while they fall in the incomplete last block of span values.
int RandomStream::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - static_cast<std::int64_t>(minInclusive));
    constexpr std::uint64_t range32 = 1ull << 32;
    const std::uint64_t limit = range32 - range32 % span;
    std::uint64_t r = NextBits() >> 32;
    while (r >= limit) r = NextBits() >> 32;
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(r % span));
}

// The ends may come in either order; the result lies between them, both included. Written as a weighted
// sum so that each end is hit exactly and a span wider than float's range does not overflow.
float RandomStream::Range(float minInclusive, float maxInclusive) {
    const float v = Value();
    const float result = minInclusive * (1.0f - v) + maxInclusive * v;
    return std::clamp(result, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

// 24 random bits over 2^24 - 1: every value is a float exactly, and both 0 and 1 can come out.
float RandomStream::Value() {
    const auto k = static_cast<float>(NextBits() >> 40);
    return k / 16777215.0f;
}

}  // namespace Engine
