/*
 * Checks animation curves and colour gradients by sampling them at chosen times and comparing with
 * values worked out by hand. The samples fall on keys, between them and outside their range, and
 * objects without keys are sampled too. Curves are compared within a small tolerance, since their
 * segments are cubic.
 */
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"

namespace {

using Engine::AnimationCurve;
using Engine::CurveKey;

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsOutsideTheKeys) {
    const AnimationCurve flat({CurveKey{0.0f, 0.0f}, CurveKey{0.25f, 1.0f}, CurveKey{1.0f, 0.0f}});
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 2.0f, 2.0f, 6.0f);
    const AnimationCurve none;
    struct Case {
        const AnimationCurve* curve;
        float time;
        float expected;
    };
    // Halfway along a segment the first curve gives the mean of its two keys, so 0.125 gives 0.5;
    // the line gives 2 + 4 * 0.25 = 3 at 0.5.
    const Case cases[] = {
        {&flat, -1.0f, 0.0f}, {&flat, 0.0f, 0.0f},    {&flat, 0.125f, 0.5f}, {&flat, 0.25f, 1.0f},
        {&flat, 0.625f, 0.5f}, {&flat, 2.0f, 0.0f},   {&line, 1.0f, 4.0f},   {&line, 0.5f, 3.0f},
        {&line, 3.0f, 6.0f},   {&none, 1.0f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-5f) << "t=" << c.time;
    EXPECT_FLOAT_EQ(flat.LastKeyTime(), 1.0f);
    EXPECT_FLOAT_EQ(none.LastKeyTime(), 0.0f);
}

TEST(AnimationCurveTest, KeysGivenOutOfOrderAreSorted) {
    const AnimationCurve curve({CurveKey{1.0f, 0.0f}, CurveKey{0.0f, 1.0f}});
    EXPECT_FLOAT_EQ(curve.Keys().front().time, 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 1.0f);
}

TEST(GradientTest, BlendsColourAndAlphaKeysApartAndIsWhiteWithoutKeys) {
    // Alpha falls from 1 at time 0 to 0 at time 0.5, and the alpha of 1 inside the colour keys
    // plays no part.
    const Engine::Gradient g({{{1, 0, 0, 1}, 0.0f}, {{0, 0, 1, 1}, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
    const Engine::Color mid = g.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.0f);
    EXPECT_FLOAT_EQ(g.Evaluate(0.25f).a, 0.5f);
    EXPECT_EQ(g.Evaluate(2.0f), (Engine::Color{0, 0, 1, 0}));
    EXPECT_EQ(Engine::Gradient().Evaluate(0.3f), Engine::Color::White());
}

}  // namespace
