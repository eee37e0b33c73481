#include "engine/math/Random.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

namespace {

// xoshiro256** 1.0 (Blackman and Vigna), seeded by splitmix64 as its authors recommend. Every step is
// integer arithmetic, and the float distributions below use only exact conversions, division and sqrt, so
// the sequence is the same on every conforming machine.
using State = std::array<std::uint64_t, 4>;

constexpr std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// splitmix64 is a bijection on its counter, so four successive outputs are never all zero (the one state
// xoshiro cannot leave).
constexpr State Seeded(std::uint64_t seed) {
    State state{};
    for (auto& word : state) word = SplitMix64(seed);
    return state;
}

constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

constinit State g_state = Seeded(Random::DefaultSeed);

// A float in [-1, 1].
float Signed() { return Random::Range(-1.0f, 1.0f); }

}  // namespace

void Random::InitState(std::uint64_t seed) { g_state = Seeded(seed); }

std::uint64_t Random::NextBits() {
    State& s = g_state;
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
int Random::Range(int minInclusive, int maxExclusive) {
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
float Random::Range(float minInclusive, float maxInclusive) {
    const float v = Value();
    const float result = minInclusive * (1.0f - v) + maxInclusive * v;
    return std::clamp(result, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

// 24 random bits over 2^24 - 1: every value is a float exactly, and both 0 and 1 can come out.
float Random::Value() {
    const auto k = static_cast<float>(NextBits() >> 40);
    return k / 16777215.0f;
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 p(Signed(), Signed(), Signed());
        if (Vector::SqrMagnitude(p) <= 1.0f) return p;
    }
}

// Points too near the centre are drawn again, so normalising them keeps full precision.
Vector3 Random::OnUnitSphere() {
    for (;;) {
        const Vector3 p(Signed(), Signed(), Signed());
        const float sqrMagnitude = Vector::SqrMagnitude(p);
        if (sqrMagnitude <= 1.0f && sqrMagnitude > 1e-4f) return p / std::sqrt(sqrMagnitude);
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const Vector2 p(Signed(), Signed());
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

// A uniform rotation: a point drawn uniformly in the 4-ball, normalised, is uniform on the unit 3-sphere of
// quaternions. Only sqrt is used, so this stays the same on every machine (sin and cos need not).
Quaternion Random::Rotation() {
    for (;;) {
        const Quaternion q(Signed(), Signed(), Signed(), Signed());
        const float sqrLength = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
        if (sqrLength <= 1.0f && sqrLength > 1e-4f) return q / std::sqrt(sqrLength);
    }
}

}  // namespace Engine
