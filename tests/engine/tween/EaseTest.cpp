/*
 * Checks easing as a plain function of progress, then the keyed curves. A shared end-point check
 * runs over the listed eases, a table pins exact inner values, and overshoot and clamping outside
 * the keys have tests of their own. No engine or frame stepping takes part, so the tests share
 * nothing but the list of eases.
 */
#include "engine/tween/Ease.hpp"

#include "engine/tween/AnimationCurve.hpp"

#include <gtest/gtest.h>

namespace {

using engine::tween::AnimationCurve;
using engine::tween::CurveInterpolation;
using engine::tween::Ease;
using engine::tween::Evaluate;

// Nothing ties this list to the enum: an ease added there must be added here too, or the end-point
// check passes it by.
constexpr Ease kAllEases[] = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryEaseRunsFromZeroToOneWithoutJumpsAtTheEnds) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        // The formulas themselves must meet the ends, not only the clamps around them.
        EXPECT_NEAR(Evaluate(ease, 1e-6f), 0.0f, 0.01f);
        // Floats just below 1 lie about 6e-8 apart, so this argument stays below 1 and does not
        // round to the end. The tolerance leaves room for steep eases: a circular one is still
        // about sqrt(2e-6) = 0.0014 short here.
        EXPECT_NEAR(Evaluate(ease, 1.0f - 1e-6f), 1.0f, 0.01f);
    }
}

TEST(EaseTest, KnownValuesHalfWayAndAtAQuarter) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InOutQuad and InOutCubic are sampled at 0.25 because a symmetric in-out ease gives 0.5 at
    // the middle whatever its power. At 0.25 they differ: 2 * 0.25^2 = 0.125 and 4 * 0.25^3 =
    // 0.0625. In and out partners mirror each other, so their values at 0.5 add up to 1, as in
    // -0.0876975 + 1.0876975.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},    {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 0.2928932f},   {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.5f, 0.1339746f},   {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},      {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},  {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, BackAndElasticOvershootAndTheOvershootIsAdjustable) {
    float highestOutElastic = 0.0f;
    for (int i = 1; i < 100; ++i) {
        highestOutElastic =
            std::max(highestOutElastic, Evaluate(Ease::OutElastic, static_cast<float>(i) / 100.0f));
    }
    EXPECT_GT(highestOutElastic, 1.05f);
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 0.0f), 0.875f, 1e-5f); // no overshoot: a cubic out
}

TEST(EaseTest, CurvesInterpolateLinearlyOrSmoothlyAndClampOutsideTheirKeys) {
    const AnimationCurve linear =
        AnimationCurve::Through({{0, 0}, {1, 2}, {2, 0}}, CurveInterpolation::Linear);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(3.0f), 0.0f);
    // Normalized time covers the span of the keys: 0.25 of 2 is time 0.5, halfway up to the key of
    // value 2.
    EXPECT_FLOAT_EQ(linear.EvaluateNormalized(0.25f), 1.0f);

    const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    EXPECT_LT(smooth.Evaluate(0.1f), 0.1f); // flat at the start
    EXPECT_GT(smooth.Evaluate(0.9f), 0.9f); // and at the end

    // A smooth key between two others takes the slope of its neighbours.
    const AnimationCurve bump = AnimationCurve::Through({{0, 0}, {1, 1}, {2, 2}}, CurveInterpolation::Smooth);
    // The slope runs from the key before to the key after: (2 - 0) / (2 - 0) = 1.
    EXPECT_FLOAT_EQ(bump.Keys()[1].inTangent, 1.0f);
    EXPECT_FLOAT_EQ(bump.Evaluate(1.0f), 1.0f);
}

} // namespace
