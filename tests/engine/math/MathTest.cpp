/*
 * Pins down the numeric behaviour of the scalar, vector, quaternion and colour helpers, mostly
 * with tables of inputs and expected results that a loop walks through. Three helpers compare
 * vectors, rotations and angles within a tolerance and describe the mismatch when they fail; exact
 * equality is kept for results that must land on a value precisely. Much of the weight lies on
 * degenerate input: zero vectors, opposite directions, equal ends, zero time steps, NaN and
 * infinity. Scalar tests come first, then vectors, then rotations, and the later tables build
 * their expected values with functions that earlier tests check.
 */
#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kTol = 1e-5f;
// In degrees, for comparing angles; kTol is for lengths and components.
constexpr float kDegTol = 0.01f;

// The tables below take these directions as given. CrossAndBasisFollowTheAxes checks how they
// relate to one another.
const Vector3 kForward = Vector::Forward();
const Vector3 kBack = Vector::Back();
const Vector3 kUp = Vector::Up();
const Vector3 kDown = Vector::Down();
const Vector3 kRight = Vector::Right();
const Vector3 kLeft = Vector::Left();
const Vector3 kZero = Vector::Zero();

::testing::AssertionResult VectorsNear(const Vector3& actual, const Vector3& expected, float tolerance = kTol) {
    // The tolerance applies to the length of the difference, not to each component. A NaN distance
    // fails the comparison, and the finite check makes that demand explicit.
    if (Vector::Distance(actual, expected) <= tolerance && Vector::IsFinite(actual)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not (" << expected.x << ", " << expected.y << ", "
                                         << expected.z << ")";
}

// Same rotation (q and -q included), and a unit quaternion.
::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected) {
    // Length is checked before the angle, because an angle between quaternions only means
    // something for unit ones.
    const float length = std::sqrt(Quat::Dot(actual, actual));
    // Written as a negated "less than" so that a NaN length is rejected too; a plain "greater or
    // equal" would be false for NaN and let it through.
    if (!(std::fabs(length - 1.0f) < 1e-4f)) {
        return ::testing::AssertionFailure() << "not normalised: length " << length;
    }
    // Angle gives 0 for q against -q, which is what lets both signs pass. A NaN angle fails the
    // comparison and ends in the failure message.
    const float angle = Quat::Angle(actual, expected);
    if (angle <= kDegTol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(w " << actual.w << ", " << actual.x << ", " << actual.y << ", "
                                         << actual.z << ") is " << angle << " degrees from (w " << expected.w
                                         << ", " << expected.x << ", " << expected.y << ", " << expected.z
                                         << ")";
}

// Equal as angles: the difference wraps to 0.
::testing::AssertionResult AnglesNear(float actual, float expected) {
    // Lets 359.995 match 0, as they are 0.005 degrees apart once wrapped, where a plain
    // subtraction would see almost a full turn.
    if (std::fabs(Mathf::DeltaAngle(actual, expected)) <= kDegTol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected << " modulo 360";
}

// ---------------------------------------------------------------------------------------------------------
// Rounding and float-to-int casts

TEST(MathfRound, RoundToIntSendsHalvesToTheEvenNeighbourAndSaturates) {
    struct Case {
        float value;
        int expected;
    };
    // 0.49999997f is the float just below one half: adding 0.5 and flooring would round the sum up
    // to 1 and return 1. 8388609 is 2^23 + 1, where adding 0.5 would likewise round to the next
    // even integer. 2147483520 is the largest float that fits in an int, while 2147483648 is one
    // past INT_MAX. A bare cast of such a value, or of NaN, is undefined in C++, so the limits and
    // 0 are fixed here.
    const Case cases[] = {
        {0.5f, 0},   {1.5f, 2},   {2.5f, 2},     {3.5f, 4},          {-0.5f, 0},         {-1.5f, -2},
        {-2.5f, -2}, {0.0f, 0},   {-0.0f, 0},    {0.49999997f, 0},   {0.50000006f, 1},   {0.6f, 1},
        {-0.6f, -1}, {1.4f, 1},   {-1.4f, -1},   {8388609.0f, 8388609}, {2147483520.0f, 2147483520},
        {1e20f, INT_MAX},        {-1e20f, INT_MIN},     {2147483648.0f, INT_MAX}, {-2147483648.0f, INT_MIN},
        {kInf, INT_MAX},         {-kInf, INT_MIN},      {kNaN, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << "value " << c.value;
}

TEST(MathfRound, FloorCeilAndTruncateSaturateAndSendNaNToZero) {
    struct Case {
        float value;
        int floor, ceil, truncate;
    };
    // The three functions differ on negative fractions: -1.5 floors to -2 but ceils and truncates
    // to -1, and -0.5 floors to -1 while the other two give 0. Out-of-range values and NaN give
    // the same result in all three.
    const Case cases[] = {
        {1.5f, 1, 2, 1},
        {-1.5f, -2, -1, -1},
        {-0.5f, -1, 0, 0},
        {2.0f, 2, 2, 2},
        {1e20f, INT_MAX, INT_MAX, INT_MAX},
        {-1e20f, INT_MIN, INT_MIN, INT_MIN},
        {kInf, INT_MAX, INT_MAX, INT_MAX},
        {-kInf, INT_MIN, INT_MIN, INT_MIN},
        {kNaN, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << "value " << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << "value " << c.value;
        EXPECT_EQ(Mathf::TruncateToInt(c.value), c.truncate) << "value " << c.value;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Scalar interpolation

TEST(MathfInterpolation, LerpClampsTAndLerpUnclampedDoesNot) {
    struct Case {
        float a, b, t, clamped, unclamped;
    };
    // With t = -1 from 0 to 10 the clamped form stays at 0 and the other runs on to 0 + 10 * -1 =
    // -10. Ends in falling order work as well: 10 - 10 * 0.25 = 7.5.
    const Case cases[] = {
        {0, 10, 0.5f, 5, 5},  {0, 10, -1, 0, -10}, {0, 10, 2, 10, 20}, {0, 10, 1, 10, 10},
        {0, 10, 0, 0, 0},     {10, 0, 0.25f, 7.5f, 7.5f}, {3, 3, 0.7f, 3, 3}, {-4, 4, 0.5f, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.clamped) << c.a << " " << c.b << " " << c.t;
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(c.a, c.b, c.t), c.unclamped) << c.a << " " << c.b << " " << c.t;
    }
    // The far end exactly, where a + (b - a) would round away from it.
    EXPECT_EQ(Mathf::Lerp(0.1f, 1e8f, 1.0f), 1e8f);
}

TEST(MathfInterpolation, InverseLerpClampsAndGivesZeroForEqualEnds) {
    struct Case {
        float a, b, value, expected;
    };
    // With falling ends, 2.5 between 10 and 0 is (2.5 - 10) / (0 - 10) = 0.75. Equal ends would
    // divide by zero, so the result is 0 whatever the value, even far above or below them.
    const Case cases[] = {
        {0, 10, 5, 0.5f}, {0, 10, -5, 0}, {0, 10, 15, 1}, {10, 0, 2.5f, 0.75f},
        {3, 3, 3, 0},     {3, 3, 100, 0}, {3, 3, -100, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.value), c.expected) << c.a << " " << c.b << " " << c.value;
    }
}

TEST(MathfInterpolation, SmoothStepIsCubicOnClampedT) {
    struct Case {
        float from, to, t, expected;
    };
    // The cubic is t * t * (3 - 2t). At 0.25 that is 0.0625 * 2.5 = 0.15625, so going from 4 down
    // to 2 gives 4 - 2 * 0.15625 = 3.6875.
    const Case cases[] = {
        {0, 1, 0, 0},  {0, 1, 1, 1},     {0, 1, 0.5f, 0.5f}, {0, 1, 0.25f, 0.15625f},
        {0, 1, -3, 0}, {0, 1, 4, 1},     {2, 4, 0.5f, 3},    {4, 2, 0.25f, 3.6875f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::SmoothStep(c.from, c.to, c.t), c.expected) << c.from << " " << c.to << " " << c.t;
    }
}

TEST(MathfInterpolation, MoveTowardsStepsByAtMostMaxDeltaAndLandsExactlyOnTarget) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // From 9 towards 10 by 3 gives 10, not 12, because the last step is cut short. These are
    // compared with EXPECT_EQ, since callers may test for arrival with plain equality.
    const Case cases[] = {
        {0, 10, 3, 3}, {0, -10, 3, -3}, {9, 10, 3, 10}, {10, 10, 3, 10}, {0, 0.3f, 0.1f, 0.1f},
        {0, 10, 0, 0}, {5, 10, -1, 4},  // a negative delta moves away
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " -> " << c.target << " by " << c.maxDelta;
    }
    // Steps that do not divide the distance still end on the target bit for bit.
    for (float target : {1.0f, -0.7f, 123.456f}) {
        float value = 0.0f;
        // The farthest target needs about 1235 steps of 0.1, so the remaining ones also prove that
        // the value stays put after arriving.
        for (int i = 0; i < 2000; ++i) value = Mathf::MoveTowards(value, target, 0.1f);
        EXPECT_EQ(value, target);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Angles and periodic functions

TEST(MathfAngles, DeltaAngleWrapsIntoMinus180To180) {
    struct Case {
        float current, target, expected;
    };
    // Exactly half a turn could be either sign; it is settled as +180, so both 180 and -180 from 0
    // give 180. One degree further flips the sign: 181 becomes -179. Whole turns in either input
    // drop out, as in 1080 to -30, which is -30.
    const Case cases[] = {
        {0, 90, 90},    {0, 270, -90},  {350, 10, 20},  {10, 350, -20}, {0, 180, 180},   {0, -180, 180},
        {0, 540, 180},  {720, 0, 0},    {-90, 90, 180}, {0, 181, -179}, {0, -181, 179},  {45, 45, 0},
        {-720, 30, 30}, {1080, -30, -30},
    };
    for (const Case& c : cases) {
        const float delta = Mathf::DeltaAngle(c.current, c.target);
        EXPECT_NEAR(delta, c.expected, 1e-4f) << c.current << " -> " << c.target;
        // The lower bound is strict and the upper one is not, which the tolerance above could not
        // tell apart from a result slightly outside the range.
        EXPECT_GT(delta, -180.0f);
        EXPECT_LE(delta, 180.0f);
    }
}

TEST(MathfAngles, LerpAngleAndMoveTowardsAngleTakeTheShortWayRound) {
    // From 350 to 10 the short way is +20, so halfway is 360 or 0; AnglesNear accepts both forms.
    EXPECT_TRUE(AnglesNear(Mathf::LerpAngle(350, 10, 0.5f), 0));
    EXPECT_TRUE(AnglesNear(Mathf::LerpAngle(10, 350, 0.5f), 0));
    EXPECT_TRUE(AnglesNear(Mathf::LerpAngle(0, 90, 2.0f), 90));  // t clamped
    // The step follows the sign of the wrapped difference: 350 + 5 = 355 one way, 10 - 5 = 5 the
    // other.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10, 350, 5), 5);
    // The step of 30 exceeds the 20 degrees left, so the result is the target as given, 10, and
    // not the equivalent 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);
}

TEST(MathfPeriodic, RepeatAndPingPongTable) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat has period length and stays below it, so t = 3 with length 3 gives 0 and t = -1 gives
    // 2. PingPong has period 2 * length and does reach length: for t = 5, length 3, it has come
    // back from 3 by 2, giving 1, and t = -1 lies at 5 in that period, so it gives 1 too.
    const Case cases[] = {
        {0, 3, 0, 0}, {1, 3, 1, 1},    {3, 3, 0, 3}, {5, 3, 2, 1}, {-1, 3, 2, 1}, {7.5f, 3, 1.5f, 1.5f},
        {6, 3, 0, 0}, {-3, 3, 0, 3},   {4, 2, 0, 0}, {3, 2, 1, 1}, {2, 2, 0, 2},
        {5, 0, 0, 0},  // no period: the neutral value
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << "Repeat(" << c.t << ", " << c.length << ")";
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f)
            << "PingPong(" << c.t << ", " << c.length << ")";
    }
}

TEST(MathfMisc, ClampSignAndApproximately) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp(2, 0, 3), 2);
    EXPECT_EQ(Mathf::Clamp(1.5f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    // Zero counts as positive, with either sign bit, so Sign can serve as a factor without wiping
    // out the product.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    // 1 + 1e-7f is the next float after 1. Close to zero the margin is narrower than 1e-6, so 0
    // and 1e-6 are told apart.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
}

// ---------------------------------------------------------------------------------------------------------
// SmoothDamp

TEST(MathfSmoothDamp, OneStepMatchesTheCriticallyDampedFormula) {
    // omega = 2, x = 0.2, e = 1 / (1 + x + 0.48x^2 + 0.235x^3); temp = -2; v = 4e; out = 10 - 12e.
    float velocity = 0.0f;
    // The infinite maximum speed leaves the distance unlimited, so only the formula itself is
    // measured. The denominator of e is 1.22108, which gives about 0.1726 for the position and
    // 3.2758 for the velocity.
    const float out = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, kInf, 0.1f);
    const float e = 1.0f / (1.0f + 0.2f + 0.48f * 0.04f + 0.235f * 0.008f);
    EXPECT_NEAR(out, 10.0f - 12.0f * e, 1e-5f);
    EXPECT_NEAR(velocity, 4.0f * e, 1e-5f);
}

TEST(MathfSmoothDamp, ApproachesWithoutOvershootAndHonoursMaxSpeed) {
    struct Case {
        float start, target, smoothTime, maxSpeed;
    };
    // These cover a rising target, a falling one, a smoothing time of 0.01 that is shorter than
    // the 1/60 step, where overshoot is most likely, and a limit of 5 units per second. The last
    // needs at least 20 seconds for its 100 units; the 6000 steps below make 100 seconds.
    const Case cases[] = {{0, 10, 0.3f, kInf}, {10, -5, 0.5f, kInf}, {0, 10, 0.01f, kInf}, {0, 100, 1.0f, 5.0f}};
    for (const Case& c : cases) {
        float value = c.start;
        float velocity = 0.0f;
        const float dt = 1.0f / 60.0f;
        for (int i = 0; i < 6000; ++i) {
            // velocity is passed by reference and carries over from step to step, so it must
            // belong to this one motion and start at zero for each case.
            const float next = Mathf::SmoothDamp(value, c.target, velocity, c.smoothTime, c.maxSpeed, dt);
            // Never past the target, never away from it, never faster than maxSpeed allows.
            EXPECT_GE((next - value) * (c.target - c.start), 0.0f) << "moved away at step " << i;
            // Multiplying by the whole distance gives both directions of travel one sign, so a
            // single comparison serves rising and falling targets.
            EXPECT_GE((c.target - next) * (c.target - c.start), 0.0f) << "overshoot at step " << i;
            if (std::isfinite(c.maxSpeed)) {
                // At 5 units per second one step may cover about 0.083; the factor 1.5 widens that
                // to 0.125. With an infinite limit there would be nothing to compare.
                EXPECT_LE(std::fabs(next - value), c.maxSpeed * dt * 1.5f);
            }
            value = next;
        }
        EXPECT_NEAR(value, c.target, 1e-3f);
        EXPECT_NEAR(velocity, 0.0f, 1e-2f);
    }
}

TEST(MathfSmoothDamp, ZeroDeltaTimeAndAlreadyAtTargetChangeNothing) {
    // A time step of zero must leave both position and a running velocity alone. Working the
    // velocity out as distance over time would be 0 / 0 here and spread NaN into later steps.
    float velocity = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, kInf, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
    velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, kInf, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
    // With a real time step, a value at rest on its target has to stay there exactly, without
    // rounding drift.
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, kInf, 0.02f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
}

// ---------------------------------------------------------------------------------------------------------
// Vectors

TEST(MathVector, NormalizeGivesZeroBelowEpsilonAndUnitAbove) {
    struct Case {
        Vector3 v, expected;
    };
    // The cases close in on the length under which a vector counts as having no direction: 9e-6
    // still gives zero, 2e-5 gives a unit vector. The third shows that the length decides and not
    // the largest component.
    const Case cases[] = {
        {kZero, kZero},
        {{1e-6f, 0, 0}, kZero},
        {{5e-6f, 5e-6f, 0}, kZero},  // length 7.07e-6
        {{9e-6f, 0, 0}, kZero},
        {{2e-5f, 0, 0}, kRight},
        {{0, -3e-5f, 0}, kDown},
        {{3, 4, 0}, {0.6f, 0.8f, 0}},
        {{0, 0, 100}, kForward},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(VectorsNear(Vector::Normalize(c.v), c.expected)) << c.v.x << " " << c.v.y << " " << c.v.z;
    }
}

TEST(MathVector, AngleOfParallelAntiParallelPerpendicularAndZeroInputs) {
    struct Case {
        Vector3 from, to;
        float expected;
    };
    // For parallel vectors such as (1, 2, 3) and (2, 4, 6) rounding can push the cosine just past
    // 1, where acos returns NaN; the result must be 0 or 180 all the same. A vector too short to
    // have a direction gives 0, so (1e-7, 0, 0) against up is 0 and not 90.
    const Case cases[] = {
        {kForward, kForward, 0},     {kForward, {0, 0, 7}, 0},   {{1, 2, 3}, {2, 4, 6}, 0},
        {kForward, kBack, 180},      {{1, 2, 3}, {-1, -2, -3}, 180}, {kForward, kRight, 90},
        {kUp, kLeft, 90},            {kForward, {1, 0, 1}, 45},  {kZero, kForward, 0},
        {kForward, kZero, 0},        {kZero, kZero, 0},          {{1e-7f, 0, 0}, kUp, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector::Angle(c.from, c.to), c.expected, 1e-4f)
            << "(" << c.from.x << "," << c.from.y << "," << c.from.z << ") to (" << c.to.x << "," << c.to.y << ","
            << c.to.z << ")";
    }
}

TEST(MathVector, SignedAngleIsPositiveTurningForwardToRightAboutUp) {
    // The sign tells whether the cross product of the two vectors points along the axis. Forward
    // cross right is up, hence +90 about up and -90 about down.
    EXPECT_NEAR(Vector::SignedAngle(kForward, kRight, kUp), 90, 1e-4f);
    EXPECT_NEAR(Vector::SignedAngle(kForward, kLeft, kUp), -90, 1e-4f);
    EXPECT_NEAR(Vector::SignedAngle(kForward, kRight, kDown), -90, 1e-4f);
    EXPECT_NEAR(Vector::SignedAngle(kForward, kForward, kUp), 0, 1e-4f);
    // Opposite vectors have no cross product to take a sign from, so just the size is checked.
    EXPECT_NEAR(std::fabs(Vector::SignedAngle(kForward, kBack, kUp)), 180, 1e-4f);
}

TEST(MathVector, CrossAndBasisFollowTheAxes) {
    // The products follow the cycle right, up, forward, and swapping two factors would flip the
    // sign. Components of 0 and 1 leave no rounding, so exact equality is fair.
    EXPECT_EQ(Vector::Cross(kRight, kUp), kForward);
    EXPECT_EQ(Vector::Cross(kUp, kForward), kRight);
    EXPECT_EQ(Vector::Cross(kForward, kRight), kUp);
    EXPECT_EQ(Vector::Cross(kForward, kForward), kZero);
    EXPECT_EQ(Vector::Back(), -kForward);
    EXPECT_EQ(Vector::Left(), -kRight);
    EXPECT_EQ(Vector::Down(), -kUp);
}

TEST(MathVector, LerpClampsT) {
    const Vector3 a(0, 0, 0), b(2, 4, 6);
    EXPECT_TRUE(VectorsNear(Vector::Lerp(a, b, 0.5f), {1, 2, 3}));
    // Beyond either end the result equals that end exactly, while the unclamped form below carries
    // on to twice b.
    EXPECT_EQ(Vector::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector::Lerp(a, b, 3.0f), b);
    EXPECT_TRUE(VectorsNear(Vector::LerpUnclamped(a, b, 2.0f), {4, 8, 12}));
}

TEST(MathVector, SlerpTurnsDirectionAndLerpsLength) {
    struct Case {
        Vector3 a, b;
        float t;
        Vector3 expected;
    };
    // Sine and cosine of 45 degrees, about 0.7071: the components of the direction midway between
    // two axes.
    const float h = std::sqrt(0.5f);
    // Direction and length are blended apart. From length 1 to 3 at t = 0.5 the direction has
    // turned 45 degrees and the length is 2; a straight lerp would cut the corner and come out
    // shorter.
    const Case cases[] = {
        {kForward, kRight, 0.5f, {h, 0, h}},
        {kForward, kRight * 3.0f, 0.5f, Vector3(h, 0, h) * 2.0f},
        {kForward, kForward * 3.0f, 0.5f, kForward * 2.0f},  // parallel
        {kForward, kRight, -1.0f, kForward},                  // t clamped
        {kForward, kRight, 2.0f, kRight},
        {kZero, kRight * 2.0f, 0.5f, kRight},                 // no direction: straight lerp
        {kUp, kZero, 0.25f, kUp * 0.75f},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(VectorsNear(Vector::Slerp(c.a, c.b, c.t), c.expected)) << "t " << c.t;
    }
}

TEST(MathVector, SlerpBetweenAntiParallelVectorsGoesThroughAPerpendicular) {
    // Opposite vectors do not define a plane to turn in, and the usual slerp weights divide by the
    // sine of the angle, which is 0 here. Any perpendicular is a valid way round, so the checks
    // ask for 90 degrees to both ends rather than for one particular vector.
    const Vector3 pairs[][2] = {{kForward, kBack}, {kUp, kDown}, {kRight, kLeft}, {{1, 2, 3}, {-2, -4, -6}}};
    for (const auto& pair : pairs) {
        const Vector3 a = pair[0];
        const Vector3 b = pair[1];
        const Vector3 mid = Vector::Slerp(a, b, 0.5f);
        // Stops the test at once, because the angles below would say nothing useful about a NaN
        // vector.
        ASSERT_TRUE(Vector::IsFinite(mid));
        EXPECT_NEAR(Vector::Angle(a, mid), 90, 1e-3f);
        EXPECT_NEAR(Vector::Angle(b, mid), 90, 1e-3f);
        // For the last pair the lengths are about 3.742 and 7.483, so halfway it is 5.612.
        EXPECT_NEAR(Vector::Magnitude(mid), (Vector::Magnitude(a) + Vector::Magnitude(b)) / 2, 1e-4f);
        EXPECT_TRUE(VectorsNear(Vector::Slerp(a, b, 1.0f), b));
    }
}

TEST(MathVector, RotateTowardsTurnsByAtMostTheStepAndLandsOnTarget) {
    struct Case {
        Vector3 current, target;
        float maxRadians, maxMagnitude;
        Vector3 expected;
    };
    const float h = std::sqrt(0.5f);
    // The angle and the length have limits of their own. Going from length 1 to 3 with a length
    // step of 1 gives 2, even though the direction arrives in full. In the last case forward is
    // already 90 degrees from right, so turning away has only 90 more to go before it is opposite,
    // at left, and the 10 radians are cut there.
    const Case cases[] = {
        {kForward, kRight, Mathf::Pi / 4, 0, {h, 0, h}},
        {kForward, kRight, 10.0f, 0, kRight},                        // lands exactly
        {kForward, kRight * 3.0f, 10.0f, 1.0f, kRight * 2.0f},         // length moves by at most 1
        {kForward, kRight * 3.0f, 10.0f, 100.0f, kRight * 3.0f},
        {kForward, kForward * 2.0f, 1.0f, 0.5f, kForward * 1.5f},      // parallel: only the length changes
        {kZero, kRight * 2.0f, 1.0f, 0.5f, kRight * 0.5f},             // no direction: MoveTowards
        {kForward, kRight, -Mathf::Pi / 4, 0, {-h, 0, h}},             // negative turns away
        {kForward, kRight, -10.0f, 0, kLeft},                          // ... but stops at the opposite
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(VectorsNear(Vector::RotateTowards(c.current, c.target, c.maxRadians, c.maxMagnitude),
                                c.expected))
            << "step " << c.maxRadians << " length step " << c.maxMagnitude;
    }
    // With both limits larger than needed the result is the target itself, free of the rounding a
    // rotation would bring in.
    EXPECT_EQ(Vector::RotateTowards(kForward, {1, 2, 3}, 10.0f, 10.0f), Vector3(1, 2, 3));
}

TEST(MathVector, RotateTowardsAnAntiParallelTargetTurnsThroughAPerpendicular) {
    const Vector3 pairs[][2] = {{kForward, kBack}, {kUp, kDown}, {{1, 2, 3}, {-1, -2, -3}}};
    for (const auto& pair : pairs) {
        // A quarter turn is half the way to the opposite vector, and a length step of 0 keeps the
        // original length. As with Slerp, which perpendicular it passes through is left open.
        const Vector3 step = Vector::RotateTowards(pair[0], pair[1], Mathf::Pi / 2, 0.0f);
        ASSERT_TRUE(Vector::IsFinite(step));
        EXPECT_NEAR(Vector::Angle(pair[0], step), 90, 1e-3f);
        EXPECT_NEAR(Vector::Angle(pair[1], step), 90, 1e-3f);
        EXPECT_NEAR(Vector::Magnitude(step), Vector::Magnitude(pair[0]), 1e-4f);
        // 4 radians is more than half a turn, so this step must arrive.
        EXPECT_TRUE(VectorsNear(Vector::RotateTowards(pair[0], pair[1], 4.0f, 100.0f), pair[1]));
    }
}

TEST(MathVector, MoveTowardsLandsExactlyOnTarget) {
    const Vector3 targets[] = {{1, 2, 3}, {-0.3f, 0.7f, 11.1f}, kZero};
    for (const Vector3& target : targets) {
        Vector3 value(5, -5, 0.25f);
        // The longest of these paths is about 13.4 units, or 191 steps of 0.07; the rest check
        // that the value does not leave the target again.
        for (int i = 0; i < 1000; ++i) value = Vector::MoveTowards(value, target, 0.07f);
        EXPECT_EQ(value, target);
    }
    EXPECT_TRUE(VectorsNear(Vector::MoveTowards(kZero, {10, 0, 0}, 3), {3, 0, 0}));
    // No distance and no step: finding a direction here would divide by zero.
    EXPECT_EQ(Vector::MoveTowards(kForward, kForward, 0), kForward);
}

TEST(MathVector, SmoothDampConvergesWithoutOvershoot) {
    const Vector3 target(10, -4, 2);
    Vector3 value(0, 0, 0);
    Vector3 velocity(0, 0, 0);
    // 600 steps make 10 seconds, 40 times the smoothing time, which is ample for the value to
    // settle.
    for (int i = 0; i < 600; ++i) {
        value = Vector::SmoothDamp(value, target, velocity, 0.25f, kInf, 1.0f / 60.0f);
        // The motion starts at the origin, so target is also the direction of travel. The
        // remaining distance along it would turn negative once the value had passed the target;
        // the small margin is for rounding.
        EXPECT_GE(Vector::Dot(target - value, target), -1e-4f) << "overshoot at step " << i;
    }
    EXPECT_TRUE(VectorsNear(value, target, 1e-3f));
    EXPECT_LT(Vector::Magnitude(velocity), 1e-2f);
    Vector3 still(0, 0, 0);
    EXPECT_EQ(Vector::SmoothDamp(target, target, still, 0.25f, kInf, 1.0f / 60.0f), target);
    EXPECT_TRUE(Vector::IsFinite(still));
}

TEST(MathVector, ClampProjectAndReflectHandleDegenerateInputs) {
    EXPECT_TRUE(VectorsNear(Vector::ClampMagnitude({3, 4, 0}, 1), {0.6f, 0.8f, 0}));
    EXPECT_EQ(Vector::ClampMagnitude({3, 4, 0}, 10), Vector3(3, 4, 0));
    EXPECT_EQ(Vector::ClampMagnitude(kZero, 1), kZero);
    // The dot product is 8 and the squared length of (0, 2, 0) is 4, so the projection is 2 * (0,
    // 2, 0). The length of the second vector cancels out.
    EXPECT_TRUE(VectorsNear(Vector::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
    EXPECT_EQ(Vector::Project({3, 4, 5}, kZero), kZero);
    EXPECT_TRUE(VectorsNear(Vector::ProjectOnPlane({3, 4, 5}, kUp), {3, 0, 5}));
    // A zero normal describes no plane, so nothing is taken away. This matches the line for
    // Project above, which gives zero for the same input.
    EXPECT_EQ(Vector::ProjectOnPlane({3, 4, 5}, kZero), Vector3(3, 4, 5));
    EXPECT_TRUE(VectorsNear(Vector::Reflect({1, -1, 0}, kUp), {1, 1, 0}));
    EXPECT_EQ(Vector::Scale({1, 2, 3}, {4, 5, 6}), Vector3(4, 10, 18));
    EXPECT_FALSE(Vector::IsFinite({0, kNaN, 0}));
    EXPECT_FALSE(Vector::IsFinite({kInf, 0, 0}));
    EXPECT_TRUE(Vector::IsFinite({1, 2, 3}));
}

// ---------------------------------------------------------------------------------------------------------
// Euler angles

TEST(MathQuatEuler, EachAxisAndTheOrderYThenXThenZ) {
    struct Case {
        Vector3 euler, input, expected;
    };
    // These rows fix the signs: positive y turns forward to right, positive x turns forward down,
    // and positive z turns right to up. The mixed rows would give other vectors if the order of
    // the axes changed.
    const Case cases[] = {
        {{0, 90, 0}, kForward, kRight},    {{90, 0, 0}, kForward, kDown},  {{0, 0, 90}, kRight, kUp},
        {{0, -90, 0}, kForward, kLeft},    {{-90, 0, 0}, kForward, kUp},   {{0, 180, 0}, kForward, kBack},
        {{0, 0, 90}, kUp, kLeft},          {{0, 90, 0}, kUp, kUp},
        // The order shows: z first, then x, then y.
        {{90, 90, 0}, kForward, kDown},    // x turns forward down, then y leaves down alone
        {{0, 90, 90}, kUp, kForward},      // z turns up to left, then y turns left to forward
        {{90, 0, 90}, kRight, kForward},   // z turns right to up, then x turns up to forward
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(VectorsNear(Quat::Rotate(Quat::Euler(c.euler), c.input), c.expected))
            << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
        // In a product the rightmost rotation acts first, so this reads z, then x, then y. The
        // comparison also takes in the overload with three floats, while the check above uses the
        // one with a vector.
        const Quaternion composed = Quat::AngleAxis(c.euler.y, kUp) * Quat::AngleAxis(c.euler.x, kRight) *
                                    Quat::AngleAxis(c.euler.z, kForward);
        EXPECT_TRUE(SameRotation(Quat::Euler(c.euler.x, c.euler.y, c.euler.z), composed));
    }
}

TEST(MathQuatEuler, EulerAnglesRoundTripsForPitchInsideTheOpenRange) {
    struct Case {
        Vector3 euler, readBack;
    };
    // Inside -90 to 90 degrees of pitch each rotation has a single reading, so the input comes
    // back, moved into 0 to 360: -30 reads as 330 and a yaw of 400 as 40.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}},     {{-30, 45, -60}, {330, 45, 300}},
        {{89, 0, 0}, {89, 0, 0}},         {{-89, 270, 180}, {271, 270, 180}}, {{45, 400, 0}, {45, 40, 0}},
        {{0, -90, 0}, {0, 270, 0}},       {{0, 0, -170}, {0, 0, 190}},      {{60, 179, 1}, {60, 179, 1}},
        {{-45, -180, 359}, {315, 180, 359}}, {{0.001f, 0.001f, 0.001f}, {0.001f, 0.001f, 0.001f}},
    };
    for (const Case& c : cases) {
        const Vector3 e = Quat::EulerAngles(Quat::Euler(c.euler));
        // Joining the results with && reduces them to a bool and loses their messages, so the
        // angles are printed here.
        EXPECT_TRUE(AnglesNear(e.x, c.readBack.x) && AnglesNear(e.y, c.readBack.y) && AnglesNear(e.z, c.readBack.z))
            << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ") read back (" << e.x << ", "
            << e.y << ", " << e.z << ")";
    }
}

TEST(MathQuatEuler, EulerAnglesLieInZeroTo360AndRebuildTheRotationEverywhereIncludingThePoles) {
    std::vector<Quaternion> rotations;
    // The grid steps are whole numbers that float holds exactly, so both ends are reached and the
    // pitch lands on -90 and 90. There y and z turn about the same line and cannot be told apart:
    // Euler(90, 30, 40) is the same rotation as Euler(90, -10, 0). That is why the rotation is
    // compared below and not the three angles.
    for (float x = -180; x <= 180; x += 15)
        for (float y = -360; y <= 360; y += 40)
            for (float z = -180; z <= 180; z += 45) rotations.push_back(Quat::Euler(x, y, z));
    rotations.push_back(Quat::Euler(90, 30, 0));
    rotations.push_back(Quat::Euler(-90, 30, 0));
    rotations.push_back(Quat::Euler(90, 30, 40));
    rotations.push_back(Quat::Euler(89.999f, 10, 20));
    rotations.push_back(Quaternion(-1, 0, 0, 0));
    rotations.push_back(Quaternion(0, 0, 0, -1e-8f));  // nearly zero, still a 180-degree roll
    for (const Quaternion& q : rotations) {
        const Vector3 e = Quat::EulerAngles(q);
        // The strict upper bound matters for tiny negative angles: -1e-6f + 360 rounds to 360 in
        // float, which would have to be brought back to 0.
        for (float component : {e.x, e.y, e.z}) {
            EXPECT_GE(component, 0.0f);
            EXPECT_LT(component, 360.0f);
        }
        // The last quaternion has a length of 1e-8, so it is normalised before comparing.
        EXPECT_TRUE(SameRotation(Quat::Euler(e), Quat::Normalize(q)));
    }
    EXPECT_NEAR(Quat::EulerAngles(Quat::Euler(90, 30, 0)).x, 90, 1e-3f);
    EXPECT_NEAR(Quat::EulerAngles(Quat::Euler(-90, 30, 0)).x, 270, 1e-3f);
}

// ---------------------------------------------------------------------------------------------------------
// Building rotations

TEST(MathQuatBuild, LookRotationPointsForwardAndKeepsUpOnTheUpSide) {
    struct Case {
        Vector3 forward, up;
        Quaternion expected;
    };
    // In the row with right as up, a roll of +90 would take up to left, so -90 is needed to take
    // it to right. For up = (0, 1, 1) only the part at right angles to forward counts, and that is
    // plain up.
    const Case cases[] = {
        {kForward, kUp, Quat::Identity()},
        {{0, 0, 5}, {0, 3, 0}, Quat::Identity()},       // lengths do not matter
        {kRight, kUp, Quat::Euler(0, 90, 0)},
        {kBack, kUp, Quat::Euler(0, 180, 0)},
        {kForward, kRight, Quat::Euler(0, 0, -90)},     // rolled so that local up is world right
        {kForward, {0, 1, 1}, Quat::Identity()},         // up need not be perpendicular
        {{0, -1, 1}, kUp, Quat::Euler(45, 0, 0)},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quat::LookRotation(c.forward, c.up);
        EXPECT_TRUE(SameRotation(q, c.expected));
        // Forward is met exactly and up as far as possible, so this holds for each row whatever
        // its up vector is.
        EXPECT_TRUE(VectorsNear(Quat::Rotate(q, kForward), Vector::Normalize(c.forward)));
    }
}

TEST(MathQuatBuild, LookRotationWithZeroForwardIsIdentity) {
    for (const Vector3& up : {kUp, kRight, kZero, Vector3(1, 2, 3)}) {
        EXPECT_EQ(Quat::LookRotation(kZero, up), Quat::Identity());
        // 1e-7 is too short to give a direction, so it gets the same answer as zero, independent
        // of up.
        EXPECT_EQ(Quat::LookRotation({1e-7f, 0, 0}, up), Quat::Identity());
    }
}

TEST(MathQuatBuild, LookRotationWithForwardParallelToUpStillPointsForward) {
    struct Case {
        Vector3 forward, up;
    };
    // In each row up gives no hint about roll: it is parallel or opposite to forward, zero, or too
    // short. A cross product of the two would vanish, so another reference has to be used, and the
    // loop checks just the direction and the unit length.
    const Case cases[] = {{kUp, kUp}, {kDown, kUp}, {kRight, kRight}, {kRight, kLeft},
                          {{1, 2, 3}, {2, 4, 6}}, {kForward, kZero}, {kUp, {0, 1e-9f, 0}}};
    for (const Case& c : cases) {
        const Quaternion q = Quat::LookRotation(c.forward, c.up);
        EXPECT_TRUE(VectorsNear(Quat::Rotate(q, kForward), Vector::Normalize(c.forward)));
        EXPECT_NEAR(Quat::Dot(q, q), 1.0f, 1e-5f);
    }
    // Looking straight down or up is a pure pitch, as the Euler table reads it.
    EXPECT_TRUE(SameRotation(Quat::LookRotation(kDown, kUp), Quat::Euler(90, 0, 0)));
    EXPECT_TRUE(SameRotation(Quat::LookRotation(kUp, kUp), Quat::Euler(-90, 0, 0)));
}

TEST(MathQuatBuild, FromToRotationTurnsFromOntoTo) {
    struct Case {
        Vector3 from, to;
        float angle;
    };
    // In the two nearly opposite rows the angle falls short of 180 by atan(1e-4) = 0.0057 and
    // atan(1e-3) = 0.0573 degrees. For the first, 1 + cosine is about 5e-9, too small for a float
    // near 1 to show, so a method resting on that sum would take the vectors for exact opposites.
    const Case cases[] = {
        {kForward, kForward, 0},  {{0, 0, 2}, {0, 0, 9}, 0}, {kForward, kRight, 90}, {kUp, {1, 1, 0}, 45},
        {{1, 2, 3}, {-3, 1, 2}, Vector::Angle({1, 2, 3}, {-3, 1, 2})},
        // Anti-parallel: any half turn that maps from onto to.
        {kForward, kBack, 180},   {kUp, kDown, 180},         {kRight, kLeft, 180},   {{1, 2, 3}, {-1, -2, -3}, 180},
        {{0, 1, 1e-4f}, {0, -1, 0}, 180 - 0.0057f},  // nearly anti-parallel
        {{0, 1, 1e-3f}, {0, -1, 0}, 180 - 0.0573f},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quat::FromToRotation(c.from, c.to);
        EXPECT_TRUE(VectorsNear(Quat::Rotate(q, Vector::Normalize(c.from)), Vector::Normalize(c.to), 1e-4f))
            << "(" << c.from.x << "," << c.from.y << "," << c.from.z << ") to (" << c.to.x << "," << c.to.y << ","
            << c.to.z << ")";
        // Rules out a rotation that maps the vectors correctly but adds a needless twist about
        // them, which would make the total angle larger.
        EXPECT_NEAR(Quat::Angle(Quat::Identity(), q), c.angle, 0.01f);
    }
    // Turning a horizontal direction around is a turn about up.
    EXPECT_TRUE(SameRotation(Quat::FromToRotation(kForward, kBack), Quat::Euler(0, 180, 0)));
}

TEST(MathQuatBuild, FromToRotationAndAngleAxisWithZeroInputsAreIdentity) {
    EXPECT_EQ(Quat::FromToRotation(kZero, kForward), Quat::Identity());
    EXPECT_EQ(Quat::FromToRotation(kForward, kZero), Quat::Identity());
    EXPECT_EQ(Quat::FromToRotation(kZero, kZero), Quat::Identity());
    EXPECT_EQ(Quat::AngleAxis(90, kZero), Quat::Identity());
    // The axis is scaled to unit length first, so its length of 5 does not change the angle.
    EXPECT_TRUE(SameRotation(Quat::AngleAxis(90, {0, 5, 0}), Quat::Euler(0, 90, 0)));
}

TEST(MathQuatBuild, InverseUndoesAndNormalizeHasANeutralResult) {
    const Quaternion q = Quat::Euler(10, 20, 30);
    EXPECT_TRUE(SameRotation(q * Quat::Inverse(q), Quat::Identity()));
    EXPECT_TRUE(VectorsNear(Quat::Rotate(Quat::Inverse(q), Quat::Rotate(q, {1, 2, 3})), {1, 2, 3}));
    // A zero quaternion has no inverse and no direction; dividing by its length would give NaN, so
    // identity stands in for it.
    EXPECT_EQ(Quat::Inverse(Quaternion(0, 0, 0, 0)), Quat::Identity());
    EXPECT_EQ(Quat::Normalize(Quaternion(0, 0, 0, 0)), Quat::Identity());
    EXPECT_TRUE(SameRotation(Quat::Normalize(Quaternion(2, 0, 0, 0)), Quat::Identity()));
}

// ---------------------------------------------------------------------------------------------------------
// Comparing and interpolating rotations

TEST(MathQuatInterpolation, AngleIsTheShortestTurnBetweenRotations) {
    struct Case {
        Quaternion a, b;
        float expected;
    };
    const Quaternion q = Quat::Euler(10, 20, 30);
    // The angle never exceeds 180: a yaw of 270 is reached faster as -90, and 350 to 10 is 20
    // across zero.
    const Case cases[] = {
        {Quat::Identity(), Quat::Identity(), 0},
        {q, q, 0},
        {q, -q, 0},  // the same rotation
        {Quat::Identity(), Quat::Euler(0, 90, 0), 90},
        {Quat::Identity(), Quat::Euler(0, 180, 0), 180},
        {Quat::Identity(), Quat::Euler(0, 270, 0), 90},
        {Quat::Euler(0, 350, 0), Quat::Euler(0, 10, 0), 20},
        {Quat::Euler(90, 0, 0), Quat::Euler(-90, 0, 0), 180},
        {q, q * Quat::AngleAxis(1e-3f, kRight), 1e-3f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Quat::Angle(c.a, c.b), c.expected, 1e-3f);
}

TEST(MathQuatInterpolation, SameRotationHoldsToWithinRoundingAndForTheNegation) {
    const Quaternion q = Quat::Euler(10, 20, 30);
    EXPECT_TRUE(Quat::SameRotation(q, q));
    EXPECT_TRUE(Quat::SameRotation(q, -q));
    // Brackets the margin: 0.01 degrees apart still counts as the same rotation, while 0.3 degrees
    // below does not.
    EXPECT_TRUE(Quat::SameRotation(q, Quat::Normalize(q * Quat::AngleAxis(0.01f, kUp))));
    EXPECT_FALSE(Quat::SameRotation(q, q * Quat::AngleAxis(0.3f, kUp)));
    EXPECT_FALSE(Quat::SameRotation(Quat::Identity(), Quat::Euler(0, 180, 0)));
}

TEST(MathColor, LerpMovesEveryChannelWithTClamped) {
    const Color from{0.0f, 0.2f, 1.0f, 1.0f}, to{1.0f, 0.4f, 0.0f, 0.0f};
    const Color half = Color::Lerp(from, to, 0.5f);
    EXPECT_FLOAT_EQ(half.r, 0.5f);
    EXPECT_FLOAT_EQ(half.g, 0.3f);
    EXPECT_FLOAT_EQ(half.b, 0.5f);
    EXPECT_FLOAT_EQ(half.a, 0.5f);
    // Outside 0 to 1 the result equals the end colour exactly, alpha included.
    EXPECT_EQ(Color::Lerp(from, to, -1.0f), from);
    EXPECT_EQ(Color::Lerp(from, to, 2.0f), to);
}

TEST(MathQuatInterpolation, LerpAndSlerpClampTTakeTheShortArcAndStayNormalised) {
    using Interpolate = Quaternion (*)(const Quaternion&, const Quaternion&, float);
    // Both functions share one table because its rows use ends, midpoints or equal rotations,
    // where the two agree. At other values of t they differ, so such a row would need its own
    // expectation for each.
    const Interpolate functions[] = {&Quat::Lerp, &Quat::Slerp};
    struct Case {
        Quaternion a, b;
        float t;
        Quaternion expected;
    };
    const Quaternion q = Quat::Euler(0, 90, 0);
    // With -q as the end, blending without a change of sign would take the long way of -270
    // degrees and be at -135 halfway, not at 45.
    const Case cases[] = {
        {Quat::Identity(), q, 0.5f, Quat::Euler(0, 45, 0)},
        {Quat::Identity(), -q, 0.5f, Quat::Euler(0, 45, 0)},  // b negated: still the short arc
        {Quat::Identity(), q, -1.0f, Quat::Identity()},
        {Quat::Identity(), q, 2.0f, q},
        {Quat::Identity(), q, 1.0f, q},
        {q, q, 0.3f, q},
        {q, -q, 0.3f, q},
        {Quat::Euler(0, 350, 0), Quat::Euler(0, 10, 0), 0.5f, Quat::Identity()},
    };
    for (Interpolate f : functions) {
        for (const Case& c : cases) {
            EXPECT_TRUE(SameRotation(f(c.a, c.b, c.t), c.expected)) << "t " << c.t;
        }
    }
}

// Half a turn apart, both ways round are shortest; either is right, but it must be a half-way rotation.
TEST(MathQuatInterpolation, LerpSlerpAndRotateTowardsBetweenOppositeRotationsStopHalfWay) {
    const Quaternion a = Quat::Euler(10, 20, 30);
    const Quaternion opposites[] = {Quat::Euler(0, 180, 0), Quat::Euler(180, 0, 0), Quat::AngleAxis(180, {1, 2, 3})};
    for (const Quaternion& turn : opposites) {
        const Quaternion b = a * turn;
        // Confirms the setup first. At half a turn the dot product of the two is 0 up to rounding,
        // so its sign, which normally picks the shorter way, can fall either way.
        ASSERT_NEAR(Quat::Angle(a, b), 180, 1e-3f);
        const Quaternion halfWays[] = {Quat::Lerp(a, b, 0.5f), Quat::Slerp(a, b, 0.5f), Quat::RotateTowards(a, b, 90)};
        for (const Quaternion& mid : halfWays) {
            // An average that cancelled out or was left unscaled would show up here before the
            // angles are read.
            EXPECT_NEAR(Quat::Dot(mid, mid), 1.0f, 1e-5f);
            EXPECT_NEAR(Quat::Angle(a, mid), 90, kDegTol);
            EXPECT_NEAR(Quat::Angle(b, mid), 90, kDegTol);
        }
    }
}

TEST(MathQuatInterpolation, SlerpMovesAtConstantAngularSpeed) {
    const Quaternion a = Quat::Euler(0, 0, 0);
    const Quaternion b = Quat::Euler(0, 160, 0);
    for (float t : {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}) {
        // At t = 0.25 this asks for 40 degrees. A normalised straight blend would be at about
        // 34.5, so this test separates Slerp from Lerp.
        EXPECT_NEAR(Quat::Angle(a, Quat::Slerp(a, b, t)), 160 * t, 0.01f) << "t " << t;
    }
}

TEST(MathQuatInterpolation, RotateTowardsStepsByAtMostMaxDegreesAndLandsOnTarget) {
    struct Case {
        Quaternion from, to;
        float maxDegrees;
        Quaternion expected;
    };
    const Quaternion to = Quat::Euler(0, 90, 0);
    // Identity lies 90 degrees from the target, so turning away can add 90 more before the two are
    // half a turn apart. A step of -500 therefore stops at a yaw of -90.
    const Case cases[] = {
        {Quat::Identity(), to, 30, Quat::Euler(0, 30, 0)},
        {Quat::Identity(), to, 90, to},
        {Quat::Identity(), to, 500, to},
        {Quat::Identity(), -to, 30, Quat::Euler(0, 30, 0)},
        {to, to, 10, to},
        {to, -to, 10, to},
        {Quat::Identity(), to, -30, Quat::Euler(0, -30, 0)},                    // negative turns away
        {Quat::Identity(), to, -500, Quat::Euler(0, -90, 0)},                   // ... up to 180 from `to`
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SameRotation(Quat::RotateTowards(c.from, c.to, c.maxDegrees), c.expected))
            << "max " << c.maxDegrees;
    }
    // Stricter than the loop above: a step that just covers the distance has to compare equal to
    // the target.
    EXPECT_EQ(Quat::RotateTowards(Quat::Identity(), to, 90), to);
}

TEST(MathQuatInterpolation, RotateTowardsRepeatedReachesTheTargetExactly) {
    const Quaternion target = Quat::Euler(30, -120, 45);
    Quaternion q = Quat::Identity();
    int steps = 0;
    // The loop ends on exact equality, so it depends on the last step returning the target itself.
    // No two rotations are more than 180 degrees apart, so 26 steps of 7 degrees are enough; the
    // cap turns a stall into a failure instead of an endless loop.
    while (q != target && steps < 1000) {
        const Quaternion next = Quat::RotateTowards(q, target, 7.0f);
        EXPECT_LE(Quat::Angle(q, next), 7.0f + kDegTol);
        q = next;
        ++steps;
    }
    EXPECT_EQ(q, target);
    EXPECT_LT(steps, 1000);
}

}  // namespace
}  // namespace Engine
