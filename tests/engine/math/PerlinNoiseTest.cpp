// Perlin noise: in [0, 1], 0.5 on whole-number points, continuous, repeating every 256 units, and the
// same for the same arguments.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Math.h"

namespace {

using Engine::Mathf::PerlinNoise;

TEST(PerlinNoise, StaysInRangeVariesSmoothlyAndRepeats) {
    float low = 1.0f, high = 0.0f;
    for (float x = -40.0f; x < 40.0f; x += 0.173f)
        for (float y = -7.0f; y < 120.0f; y += 0.911f) {
            const float n = PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            low = std::min(low, n);
            high = std::max(high, n);
            // A small step moves the value a little (the gradients are at most sqrt 2).
            EXPECT_LT(std::abs(PerlinNoise(x + 0.01f, y) - n), 0.02f);
        }
    // It uses most of its range.
    EXPECT_LT(low, 0.2f);
    EXPECT_GT(high, 0.8f);
}

TEST(PerlinNoise, IsOneHalfOnTheLatticeAndFixedForItsArguments) {
    for (int x = -3; x < 4; ++x)
        for (int y = 0; y < 300; y += 37) EXPECT_EQ(PerlinNoise(static_cast<float>(x), static_cast<float>(y)), 0.5f);
    EXPECT_EQ(PerlinNoise(0.3f, 41.7f), PerlinNoise(0.3f, 41.7f));
    EXPECT_EQ(PerlinNoise(1.25f, 3.5f), PerlinNoise(1.25f + 256.0f, 3.5f - 256.0f));
    EXPECT_NE(PerlinNoise(0.3f, 41.7f), PerlinNoise(0.3f, 41.8f));
    EXPECT_EQ(PerlinNoise(NAN, 1.0f), 0.5f);
}

}  // namespace
