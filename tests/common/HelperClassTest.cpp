// The shared maths and random helpers on their edge rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "common/HelperClass.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

// One remap case: the source range, the target range and the input, then the result expected
// without clamping and the one with it.
struct RemapRow {
    float oldmin, oldmax, newmin, newmax, value;
    float plain, clamped;
};

TEST(HelperClassRemap, MapsAcrossTheRangesAndClampsOnlyWhenAsked) {
    // The expected values follow newmin + (value - oldmin) / (oldmax - oldmin) * (newmax -
    // newmin). For 625 in 250 .. 1000 onto 1 .. 0 that is 1 - 375 / 750 = 0.5. Clamping has to
    // work for a target that runs downwards too: 100 gives 1.2, which is held at 1, although 1 is
    // newmin there.
    const RemapRow rows[] = {
        {0, 10, 0, 100, 15, 150, 100},          // no clamp past the end
        {0, 10, 0, 100, -5, -50, 0},            // nor before the start
        {0, 10, 0, 100, 2.5f, 25, 25},
        {250, 1000, 1, 0, 100, 1.2f, 1},        // the callers' high-to-low target range
        {250, 1000, 1, 0, 625, 0.5f, 0.5f},
        {250, 1000, 1, 0, 2000, 1.0f - 1750.0f / 750.0f, 0},
        {10, 0, 0, 1, 2.5f, 0.75f, 0.75f},      // a reversed source range
    };
    for (const RemapRow& r : rows) {
        SCOPED_TRACE(testing::Message() << r.oldmin << ".." << r.oldmax << " -> " << r.newmin << ".." << r.newmax
                                        << " at " << r.value);
        EXPECT_FLOAT_EQ(HelperClass::remapRange(r.oldmin, r.oldmax, r.newmin, r.newmax, r.value), r.plain);
        EXPECT_FLOAT_EQ(HelperClass::remapRangeClamped(r.oldmin, r.oldmax, r.newmin, r.newmax, r.value), r.clamped);
    }
}

// Once a run: the next run (a new world) reports it again.
TEST(HelperClassRemap, AnEmptySourceRangeIsLoggedOnceAndMapsToAnEndWithoutDividing) {
    const std::vector<std::string> once{
        "A range remap from the empty range 5 .. 5 has no slope; values map to an end of the target range."};
    for (int run = 0; run < 2; ++run) {
        // A fresh world for each run is what allows the message again; within one world the six
        // calls below share a single report.
        Engine::World world;
        Engine::Log::Clear();
        // With no slope to follow, a value below the empty range gives newmin (4 gives 1), and one
        // at or above it gives newmax (5 and 6 give 0).
        struct Row {
            float value, expected;
        } rows[] = {{4, 1}, {5, 0}, {6, 0}};
        for (const Row& r : rows) {
            EXPECT_EQ(HelperClass::remapRange(5, 5, 1, 0, r.value), r.expected) << r.value;
            EXPECT_EQ(HelperClass::remapRangeClamped(5, 5, 1, 0, r.value), r.expected) << r.value;
        }
        EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error), once) << "run " << run;
    }
}

TEST(HelperClassNearlyEqual, ComparesVectorsByDistanceAndNumbersByMagnitude) {
    // The test is | |a| - |b| | <= tolerance: -1 and 1 differ by 0, while -2 and 0 differ by 2,
    // which is more than 1.5.
    struct FloatRow {
        float a, b, tolerance;
        bool expected;
    } floats[] = {
        {-1, 1, 0, true},  // magnitudes are compared
        {1, 1.05f, 0.1f, true},
        {1, 1.2f, 0.1f, false},
        {-2, 0, 1.5f, false},
    };
    for (const FloatRow& r : floats)
        EXPECT_EQ(HelperClass::nearlyEqual(r.a, r.b, r.tolerance), r.expected) << r.a << " " << r.b << " " << r.tolerance;

    // The magnitude of the smallest int, 2147483648, does not fit in an int, so these rows need
    // wider arithmetic. Against the largest int, 2147483647, the difference is exactly 1 and
    // within the tolerance; against 0 it is far outside.
    struct IntRow {
        int a, b, tolerance;
        bool expected;
    } ints[] = {
        {-3, 3, 0, true}, {4, 6, 2, true}, {4, 7, 2, false}, {std::numeric_limits<int>::min(), 0, 0, false},
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 1, true},
    };
    for (const IntRow& r : ints)
        EXPECT_EQ(HelperClass::nearlyEqual(r.a, r.b, r.tolerance), r.expected) << r.a << " " << r.b << " " << r.tolerance;

    // Vectors compare by the length of a - b, with the tolerance itself included: (3, 4, 0) lies
    // exactly 5 from the origin and passes at 5, while (1, 0, 0) and (-1, 0, 0) are 2 apart and
    // fail at 0.5.
    struct VectorRow {
        Engine::Vector3 a, b;
        float tolerance;
        bool expected;
    } vectors[] = {
        {{0, 0, 0}, {0, 0, 0.05f}, 0.05f, true},  // at the tolerance
        {{0, 0, 0}, {0, 0, 0.06f}, 0.05f, false},
        {{1, 0, 0}, {-1, 0, 0}, 0.5f, false},  // vectors are not compared by magnitude
        {{3, 4, 0}, {0, 0, 0}, 5.0f, true},
    };
    for (const VectorRow& r : vectors)
        EXPECT_EQ(HelperClass::nearlyEqual(r.a, r.b, r.tolerance), r.expected) << r.b.z << " " << r.tolerance;
}

// Counts the comparisons IsBetween makes.
struct Counted {
    int value;
    // Shared by all instances, so each row sets it to zero before its call.
    static inline int comparisons = 0;
    // The only comparison the type offers, so IsBetween must build both inclusive ends from
    // operator< alone; needing <= or > would not compile here.
    friend bool operator<(const Counted& a, const Counted& b) {
        ++comparisons;
        return a.value < b.value;
    }
};

TEST(HelperClassIsBetween, BothEndsInclusiveAndTheSecondTestOnlyAfterTheFirst) {
    // The start is tested first, and a value below it ends the call: 4 in 5 .. 10 costs one
    // comparison, 11 costs two. For the reversed range 10 .. 5, the value 7 already fails against
    // the start.
    struct Row {
        int value, start, end;
        bool expected;
        int comparisons;
    } rows[] = {
        {5, 5, 10, true, 2}, {10, 5, 10, true, 2}, {7, 5, 10, true, 2},
        {11, 5, 10, false, 2}, {4, 5, 10, false, 1}, {7, 10, 5, false, 1},  // an empty range holds nothing
    };
    for (const Row& r : rows) {
        Counted::comparisons = 0;
        EXPECT_EQ(HelperClass::IsBetween(Counted{r.value}, Counted{r.start}, Counted{r.end}), r.expected) << r.value;
        EXPECT_EQ(Counted::comparisons, r.comparisons) << r.value;
    }
    EXPECT_TRUE(HelperClass::IsBetween(0.5f, 0.0f, 1.0f));
    EXPECT_FALSE(HelperClass::IsBetween(std::string("b"), std::string("c"), std::string("d")));
}

// The draws come from the world's generator.
class WithAWorld : public ::testing::Test {
protected:
    // Has to exist before a test seeds or draws, as the static Engine::Random calls work on its
    // generator.
    Engine::World world;
};
using HelperClassShuffle = WithAWorld;
using HelperClassRandomEnumValue = WithAWorld;

TEST_F(HelperClassShuffle, SwapsEachPlaceWithADrawFromTheRestAndLeavesShortListsUndrawn) {
    for (std::size_t count : {0u, 1u}) {
        Engine::Random::InitState(7);
        std::vector<int> list(count, 42);
        HelperClass::Shuffle(list);
        EXPECT_EQ(list, std::vector<int>(count, 42));
        // If the shuffle drew nothing, this is the first number after seed 7, the same one that
        // reseeding gives below.
        const std::uint64_t next = Engine::Random::NextBits();
        Engine::Random::InitState(7);
        EXPECT_EQ(next, Engine::Random::NextBits()) << count << " elements drew a number";
    }

    // The draws are j in [i, n) for i = 0 .. n - 2, in order: the same seed gives the same order.
    Engine::Random::InitState(11);
    std::vector<int> expected(6);
    std::iota(expected.begin(), expected.end(), 0);
    // The shuffle written out by hand. Range excludes its upper end, so i = 4 picks from places 4
    // and 5, and the loop stops there because the last place has nothing left to swap with.
    for (int i = 0; i + 1 < 6; ++i) std::swap(expected[i], expected[Engine::Random::Range(i, 6)]);
    // Taken before reseeding: it is the number that follows the five draws, so a shuffle that
    // draws more or fewer leaves the generator elsewhere.
    const std::uint64_t afterExpected = Engine::Random::NextBits();

    Engine::Random::InitState(11);
    std::vector<int> list(6);
    std::iota(list.begin(), list.end(), 0);
    HelperClass::Shuffle(list);
    EXPECT_EQ(list, expected);
    EXPECT_EQ(Engine::Random::NextBits(), afterExpected) << "five draws, no more";

    // Over many shuffles every element reaches every place (the range includes i itself).
    std::map<std::pair<int, int>, int> seen;
    // Three elements in three places make nine pairs. If the draw left out i itself, no element
    // could stay where it started and only six pairs would turn up.
    for (int run = 0; run < 400; ++run) {
        std::vector<int> three{0, 1, 2};
        HelperClass::Shuffle(three);
        for (int place = 0; place < 3; ++place) ++seen[{three[place], place}];
    }
    EXPECT_EQ(seen.size(), 9u);
}

// Negative and with gaps, so casting a drawn index straight to the enum would produce values that
// are not declared.
enum class Spaced { Low = -3, Zero = 0, High = 7 };

}  // namespace

// A specialization of an Engine template cannot be declared inside the unnamed namespace, which is
// why that is closed and reopened around it. It must also come before the first use of
// RandomEnumValue<Spaced>.
template <>
struct Engine::EnumValues<Spaced> {
    static constexpr std::array Values{Spaced::Low, Spaced::Zero, Spaced::High};
};

namespace {

TEST_F(HelperClassRandomEnumValue, DrawsOnlyDeclaredValuesEachWithOneDraw) {
    Engine::Random::InitState(3);
    std::map<Spaced, int> counts;
    for (int i = 0; i < 3000; ++i) ++counts[HelperClass::RandomEnumValue<Spaced>()];
    ASSERT_EQ(counts.size(), 3u);
    // 3000 draws over three values average 1000 each with a standard deviation of about 26, so 150
    // is a wide margin; the fixed seed also makes the counts repeatable.
    for (auto [value, count] : counts) EXPECT_NEAR(count, 1000, 150) << static_cast<int>(value);

    // The value is the declared list at an index drawn from [0, count).
    Engine::Random::InitState(5);
    // Reseeding afterwards makes RandomEnumValue start from the same number as this draw, so both
    // must arrive at the same index.
    const int index = Engine::Random::Range(0, 3);
    Engine::Random::InitState(5);
    EXPECT_EQ(HelperClass::RandomEnumValue<Spaced>(), Engine::EnumValues<Spaced>::Values[index]);
}

}  // namespace
