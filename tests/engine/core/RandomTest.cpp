/*
 * Exercises the random draws of the current world's generator: repeatability, ranges, shapes and
 * the separation between worlds. The static Random calls go to whichever world is current, so the
 * fixture holds one for the length of a test, while the RandomWorlds tests manage their own or run
 * with none. Sequence tests compare results exactly, and distribution tests compare averages or
 * counts within a tolerance. Seeds are fixed before drawing, so even the statistical checks see
 * the same numbers on each run.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"
#include "engine/math/RandomStream.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Enough draws that the statistical bounds leave wide room: the mean of 20000 values uniform in 0
// to 1 has a standard deviation of about 0.002, against the 0.01 allowed below.
constexpr int kDraws = 20000;

// Random draws from the current world's generator.
class WithAWorld : public ::testing::Test {
protected:
    // Constructing it makes it the current world, which is why tests on this fixture draw without
    // calling MakeCurrent. It dies with the test, leaving no current world behind.
    World world;
};
using RandomDeterminism = WithAWorld;
using RandomRange = WithAWorld;
using RandomShapes = WithAWorld;

// One of everything the generator hands out, so a change in any distribution shows.
std::vector<double> MixedSequence(std::uint64_t seed) {
    Random::InitState(seed);
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
        // The shift leaves 53 bits, which a double holds exactly, so two different values can't be
        // rounded into the same one.
        out.push_back(static_cast<double>(Random::NextBits() >> 11));
        out.push_back(Random::Range(-100, 100));
        out.push_back(Random::Range(-1.5f, 2.5f));
        out.push_back(Random::Value());
        const Vector3 s = Random::InsideUnitSphere();
        const Vector3 o = Random::OnUnitSphere();
        const Vector2 c = Random::InsideUnitCircle();
        const Quaternion r = Random::Rotation();
        out.insert(out.end(), {s.x, s.y, s.z, o.x, o.y, o.z, c.x, c.y, r.w, r.x, r.y, r.z});
    }
    return out;
}

TEST_F(RandomDeterminism, SameSeedGivesTheSameSequenceAndInitStateResets) {
    // Zero and all ones are the extreme seeds. A xoshiro state of all zeros would yield zeros
    // forever, so seed 0 must still be expanded into a usable state.
    for (std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{42}, Random::DefaultSeed, ~std::uint64_t{0}}) {
        const std::vector<double> first = MixedSequence(seed);
        Random::Range(0, 10);  // disturb the state between the runs
        EXPECT_EQ(MixedSequence(seed), first) << "seed " << seed;
    }
}

TEST_F(RandomDeterminism, DifferentSeedsGiveDifferentSequences) {
    EXPECT_NE(MixedSequence(1), MixedSequence(2));
    // Seed 0 is a seed like the others, not a request for the default one.
    EXPECT_NE(MixedSequence(0), MixedSequence(Random::DefaultSeed));
}

// The sequence is part of the contract (recorded runs replay on any machine): xoshiro256** seeded through
// splitmix64, pinned against an independent implementation of both.
TEST_F(RandomDeterminism, BitsMatchTheReferenceXoshiro256StarStar) {
    struct Case {
        std::uint64_t seed;
        std::uint64_t expected[4];
    };
    // The first four raw outputs after each seed. A mismatch means recorded runs no longer replay,
    // so a change to the generator can't be settled by updating these numbers.
    const Case cases[] = {
        {0, {0x99ec5f36cb75f2b4ull, 0xbf6e1f784956452aull, 0x1a5f849d4933e6e0ull, 0x6aa594f1262d2d2cull}},
        {Random::DefaultSeed,
         {0x5530c1deb89725efull, 0xa9faa1c0e3770917ull, 0xeba5395d5d10a6f0ull, 0x33a8dbb7a385d6cbull}},
    };
    for (const Case& c : cases) {
        Random::InitState(c.seed);
        for (std::uint64_t expected : c.expected) EXPECT_EQ(Random::NextBits(), expected) << "seed " << c.seed;
    }
}

// A stream repeats the shared generator for the same seed, and drawing from it leaves the shared
// sequence where it was.
TEST_F(RandomDeterminism, AStreamGivesTheSharedSequenceWithoutMovingIt) {
    Random::InitState(42);
    RandomStream stream(42);
    const int first = Random::Range(0, 1000);
    // Both generators advance in step through an integer, a float and a raw draw. If either
    // consumed a different number of bits for one of them, the final NextBits would differ.
    EXPECT_EQ(stream.Range(0, 1000), first);
    EXPECT_EQ(stream.Range(-2.0f, 3.0f), Random::Range(-2.0f, 3.0f));
    EXPECT_EQ(stream.NextBits(), Random::NextBits());

    Random::InitState(7);
    (void)Random::Value();
    // The second value after seed 7. The replay below must reach the same one although a stream
    // with the same seed draws 100 times in between.
    const float expected = Random::Value();
    Random::InitState(7);
    (void)Random::Value();
    RandomStream other(7);
    for (int i = 0; i < 100; ++i) (void)other.Value();
    EXPECT_EQ(Random::Value(), expected);
}

TEST_F(RandomRange, IntegersStayInMinInclusiveToMaxExclusive) {
    struct Case {
        int min, max;
    };
    // Covers ranges below, across and above zero, ranges holding a single value such as {3, 4},
    // and both ends of int.
    const Case cases[] = {{0, 10}, {-5, 5}, {3, 4}, {-1, 0}, {0, 2}, {INT_MIN, INT_MAX}, {INT_MAX - 3, INT_MAX},
                          {INT_MIN, INT_MIN + 3}};
    Random::InitState(7);
    for (const Case& c : cases) {
        std::map<int, int> seen;
        for (int i = 0; i < kDraws; ++i) {
            const int value = Random::Range(c.min, c.max);
            ASSERT_GE(value, c.min) << "[" << c.min << ", " << c.max << ")";
            ASSERT_LT(value, c.max) << "[" << c.min << ", " << c.max << ")";
            ++seen[value];
        }
        // Widened before subtracting: INT_MAX - INT_MIN is 4294967295, which overflows int.
        const std::int64_t span = static_cast<std::int64_t>(c.max) - c.min;
        if (span <= 10) {
            // Every value in the range comes up, the lowest included.
            EXPECT_EQ(static_cast<std::int64_t>(seen.size()), span) << "[" << c.min << ", " << c.max << ")";
        }
    }
}

TEST_F(RandomRange, IntegersWithMaxAtOrBelowMinGiveMin) {
    struct Case {
        int min, max;
    };
    // The bounds are not swapped when reversed: {7, 3} gives 7 and {INT_MAX, INT_MIN} gives
    // INT_MAX. The float overload differs and draws between the two.
    const Case cases[] = {{5, 5}, {7, 3}, {0, -1}, {INT_MAX, INT_MIN}, {-3, -3}};
    Random::InitState(7);
    for (const Case& c : cases) {
        for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(c.min, c.max), c.min);
    }
}

TEST_F(RandomRange, IntegersAreEvenlySpread) {
    Random::InitState(11);
    constexpr int kBuckets = 7;
    constexpr int kSamples = 70000;
    int counts[kBuckets] = {};
    for (int i = 0; i < kSamples; ++i) ++counts[Random::Range(0, kBuckets)];
    // Each bucket expects 10000 hits and may be off by 1000, over ten standard deviations, so only
    // a real bias fails.
    for (int count : counts) EXPECT_NEAR(count, kSamples / kBuckets, kSamples / kBuckets / 10);
}

TEST_F(RandomRange, FloatsStayInTheClosedRange) {
    struct Case {
        float a, b;
    };
    // Near 100 a float moves in steps of about 0.0000076, so {100, 100.0001f} holds only some 14
    // values. One percent of that range is less than a step, so both end values must really be
    // drawn.
    const Case cases[] = {{0, 1}, {-2, 3}, {5, 5}, {3, -1}, {-1e-6f, 1e-6f}, {100, 100.0001f}, {-FLT_MAX, FLT_MAX}};
    Random::InitState(13);
    for (const Case& c : cases) {
        const float lo = std::min(c.a, c.b);
        const float hi = std::max(c.a, c.b);
        // Each starts at the opposite end, so the first draw replaces both.
        float smallest = hi;
        float largest = lo;
        for (int i = 0; i < kDraws; ++i) {
            const float value = Random::Range(c.a, c.b);
            // From -FLT_MAX to FLT_MAX the width overflows to infinity, so a draw scaled by that
            // width would not be finite.
            ASSERT_TRUE(std::isfinite(value));
            ASSERT_GE(value, lo) << "[" << c.a << ", " << c.b << "]";
            ASSERT_LE(value, hi) << "[" << c.a << ", " << c.b << "]";
            smallest = std::min(smallest, value);
            largest = std::max(largest, value);
        }
        // The draws cover the range, not one corner of it.
        EXPECT_LE(smallest, lo + (hi - lo) * 0.01f);
        EXPECT_GE(largest, hi - (hi - lo) * 0.01f);
    }
}

TEST_F(RandomRange, ValueStaysInZeroToOneWithMeanOneHalf) {
    Random::InitState(17);
    double sum = 0.0;
    for (int i = 0; i < kDraws; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST_F(RandomShapes, PointsAndRotationsHaveTheirPromisedLengths) {
    Random::InitState(19);
    Vector3 sphereSum(0), onSphereSum(0);
    for (int i = 0; i < kDraws; ++i) {
        const Vector3 inside = Random::InsideUnitSphere();
        // No slack here, unlike the lengths of exactly one below, which are allowed 1e-5 for
        // rounding.
        ASSERT_LE(Vector::SqrMagnitude(inside), 1.0f);
        sphereSum += inside;
        const Vector3 on = Random::OnUnitSphere();
        ASSERT_NEAR(Vector::Magnitude(on), 1.0f, 1e-5f);
        onSphereSum += on;
        const Vector2 circle = Random::InsideUnitCircle();
        ASSERT_LE(circle.x * circle.x + circle.y * circle.y, 1.0f);
        const Quaternion q = Random::Rotation();
        // The dot product with itself is the squared length, so this checks for a unit quaternion.
        ASSERT_NEAR(Quat::Dot(q, q), 1.0f, 1e-5f);
    }
    // Centred: no direction is favoured.
    EXPECT_LT(Vector::Magnitude(sphereSum / static_cast<float>(kDraws)), 0.03f);
    // The mean of 20000 evenly spread unit vectors has a typical length of 0.007, about a quarter
    // of this limit.
    EXPECT_LT(Vector::Magnitude(onSphereSum / static_cast<float>(kDraws)), 0.03f);
}

// Each world has a generator of its own, seeded from its settings: worlds drawing in turn each get
// the sequence they would get alone, and the one that stays keeps drawing where it was.
TEST(RandomWorlds, EachWorldDrawsItsOwnSeededSequence) {
    auto draws = [](RandomStream& stream, int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(stream.Range(0, 1000000));
        return out;
    };
    RandomStream aloneA(3), aloneB(Random::DefaultSeed);
    const std::vector<int> expectedA = draws(aloneA, 20), expectedB = draws(aloneB, 20);

    WorldSettings seeded;
    seeded.seed = 3;
    // Held by pointer so that it can be destroyed halfway while b lives on.
    auto a = std::make_unique<World>(seeded);
    World b;  // the default seed
    std::vector<int> gotA, gotB;
    for (int i = 0; i < 10; ++i) {
        // Switching before every draw interleaves the two worlds, so a shared generator would mix
        // their sequences.
        a->MakeCurrent();
        gotA.push_back(Random::Range(0, 1000000));
        b.MakeCurrent();
        gotB.push_back(Random::Range(0, 1000000));
    }
    a->MakeCurrent();
    Random::InitState(3);  // reseeds only the current world's generator
    for (int i = 0; i < 10; ++i) gotA.push_back(Random::Range(0, 1000000));
    // The world destroyed here is the current one. The draws that follow have no MakeCurrent
    // before them, so they rely on b becoming current again.
    a.reset();
    for (int i = 0; i < 10; ++i) gotB.push_back(Random::Range(0, 1000000));

    // The reseed after ten draws starts a over, so its expected result is the first ten values
    // twice. b must give its twenty without a break.
    std::vector<int> reseededA(expectedA.begin(), expectedA.begin() + 10);
    reseededA.insert(reseededA.end(), expectedA.begin(), expectedA.begin() + 10);
    EXPECT_EQ(gotA, reseededA);
    EXPECT_EQ(gotB, expectedB);
}

TEST(RandomWorlds, DrawingWithNoWorldRunningThrows) {
    // A world left alive by an earlier test would make the draws below succeed, so the test stops
    // here in that case.
    ASSERT_EQ(World::Current(), nullptr);
    EXPECT_THROW(Random::Value(), std::logic_error);
    EXPECT_THROW(Random::InitState(1), std::logic_error);
}

}  // namespace
}  // namespace Engine
