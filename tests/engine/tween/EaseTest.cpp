/*
 * These tests compare the easing curves with values worked out separately. A table lists each
 * standard curve with its value at four times, and both the formula test and the name test walk
 * that table. The rest cover what the table leaves out: times outside 0 to 1, the optional
 * parameters, the flash family, user-supplied curves and name parsing. Nothing is shared but the
 * constant table.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace Engine {
namespace {

// One row of the table: a curve and its values, matched by index with the times in kTimes.
struct EaseCase {
    Ease ease;
    std::array<float, 4> at;  // t = 0, 0.25, 0.5, 1, from the closed-form curves
};

// Values worked out from the textbook formulas (Back overshoot 1.70158, Elastic amplitude 1
// and period 0.3 / 0.45), independently of the code under test.
constexpr EaseCase kCases[] = {
    {Ease::Linear, {0.0f, 0.25f, 0.5f, 1.0f}},
    {Ease::InSine, {0.0000000f, 0.0761205f, 0.2928932f, 1.0000000f}},
    {Ease::OutSine, {0.0000000f, 0.3826834f, 0.7071068f, 1.0000000f}},
    {Ease::InOutSine, {0.0000000f, 0.1464466f, 0.5000000f, 1.0000000f}},
    {Ease::InQuad, {0.0000000f, 0.0625000f, 0.2500000f, 1.0000000f}},
    {Ease::OutQuad, {0.0000000f, 0.4375000f, 0.7500000f, 1.0000000f}},
    {Ease::InOutQuad, {0.0000000f, 0.1250000f, 0.5000000f, 1.0000000f}},
    {Ease::InCubic, {0.0000000f, 0.0156250f, 0.1250000f, 1.0000000f}},
    {Ease::OutCubic, {0.0000000f, 0.5781250f, 0.8750000f, 1.0000000f}},
    {Ease::InOutCubic, {0.0000000f, 0.0625000f, 0.5000000f, 1.0000000f}},
    {Ease::InQuart, {0.0000000f, 0.0039062f, 0.0625000f, 1.0000000f}},
    {Ease::OutQuart, {0.0000000f, 0.6835938f, 0.9375000f, 1.0000000f}},
    {Ease::InOutQuart, {0.0000000f, 0.0312500f, 0.5000000f, 1.0000000f}},
    {Ease::InQuint, {0.0000000f, 0.0009766f, 0.0312500f, 1.0000000f}},
    {Ease::OutQuint, {0.0000000f, 0.7626953f, 0.9687500f, 1.0000000f}},
    {Ease::InOutQuint, {0.0000000f, 0.0156250f, 0.5000000f, 1.0000000f}},
    {Ease::InExpo, {0.0000000f, 0.0055243f, 0.0312500f, 1.0000000f}},
    {Ease::OutExpo, {0.0000000f, 0.8232233f, 0.9687500f, 1.0000000f}},
    {Ease::InOutExpo, {0.0000000f, 0.0156250f, 0.5000000f, 1.0000000f}},
    {Ease::InCirc, {0.0000000f, 0.0317542f, 0.1339746f, 1.0000000f}},
    {Ease::OutCirc, {0.0000000f, 0.6614378f, 0.8660254f, 1.0000000f}},
    {Ease::InOutCirc, {0.0000000f, 0.0669873f, 0.5000000f, 1.0000000f}},
    {Ease::InBack, {0.0000000f, -0.0641366f, -0.0876975f, 1.0000000f}},
    {Ease::OutBack, {0.0000000f, 0.8174097f, 1.0876975f, 1.0000000f}},
    {Ease::InOutBack, {0.0000000f, -0.0996818f, 0.5000000f, 1.0000000f}},
    {Ease::InElastic, {0.0000000f, -0.0055243f, -0.0156250f, 1.0000000f}},
    {Ease::OutElastic, {0.0000000f, 0.9116117f, 1.0156250f, 1.0000000f}},
    {Ease::InOutElastic, {0.0000000f, 0.0119694f, 0.5000000f, 1.0000000f}},
    {Ease::InBounce, {0.0000000f, 0.0273438f, 0.2343750f, 1.0000000f}},
    {Ease::OutBounce, {0.0000000f, 0.4726562f, 0.7656250f, 1.0000000f}},
    {Ease::InOutBounce, {0.0000000f, 0.1171875f, 0.5000000f, 1.0000000f}},
};

// For example, InQuad at 0.25 is 0.25² = 0.0625 and OutQuad is 1 - 0.75² = 0.4375. The ends must
// be exact too: the exponential 2^(10(t - 1)) is about 0.00098 at t = 0, far beyond the tolerance,
// yet the table wants 0. The tolerance leaves room for the seven decimals of the table and float
// rounding.
TEST(EaseTest, StandardCurvesMatchTheirFormulas) {
    constexpr float kTimes[] = {0.0f, 0.25f, 0.5f, 1.0f};
    for (const auto& c : kCases) {
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(EvaluateEase(c.ease, kTimes[i]), c.at[i], 2e-6f)
                << EaseName(c.ease) << " at t=" << kTimes[i];
        }
    }
}

// The time is clamped, not the result: inside the range Back curves still leave 0 to 1, as OutBack
// does with 1.0877 at 0.5.
TEST(EaseTest, TimeOutsideTheLoopIsClamped) {
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutBack, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InBack, 2.0f), 1.0f);
}

// The third argument is the overshoot for Back curves and the amplitude for Elastic ones; the
// fourth is the Elastic period. InBack is t²((s + 1)t - s), so at 0.25 an overshoot of 3 gives
// 0.0625 * (1 - 3) = -0.125 against -0.064 by default.
TEST(EaseTest, ParametersChangeBackAndElastic) {
    // A larger overshoot dips further below zero.
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.25f, 3.0f), EvaluateEase(Ease::InBack, 0.25f));
    // Amplitude 2 with period 0.3 at t = 0.5: 2 * 2^-5 * sin((0.5 - s) * 2pi / 0.3) + 1,
    // s = 0.3 / 2pi * asin(1/2) = 0.025.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.5f, 2.0f, 0.3f), 1.0f + 0.0625f * std::sin(0.475f * 6.2831853f / 0.3f),
                1e-5f);
    // Amplitudes below 1 count as 1.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutElastic, 0.3f, 0.5f), EvaluateEase(Ease::OutElastic, 0.3f));
}

// For the flash family the third argument is the number of blinks. Odd blinks rise from 0 to 1 and
// even ones fall back, so an odd count ends at 1 and an even one at 0. The values expected for In
// and Out at half time fit a squared time: 0.5² * 3 = 0.75, still in the first blink, and (1 -
// 0.5²) * 3 = 2.25, a quarter into the third.
TEST(EaseTest, FlashBlinksAndEndsByTheParityOfItsCount) {
    // Three blinks: up, down, up.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.0f / 6, 3), 0.5f, 1e-5f);
    // The small step past 1/3 and 2/3 puts the time just inside the next blink, where rounding
    // cannot send it back. The value moves by about 3e-6 there, well within the tolerance.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.0f / 3 + 1e-6f, 3), 1.0f, 1e-4f);
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 2.0f / 3 + 1e-6f, 3), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Flash, 1.0f, 3), 1.0f);
    // The default two blinks come back to the start.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.5f), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Flash, 1.0f), 0.0f);
    // Bunching the blinks must leave both ends in place: with three blinks all of these start at 0
    // and end at 1.
    for (Ease e : {Ease::InFlash, Ease::OutFlash, Ease::InOutFlash}) {
        EXPECT_FLOAT_EQ(EvaluateEase(e, 0.0f, 3), 0.0f) << EaseName(e);
        EXPECT_FLOAT_EQ(EvaluateEase(e, 1.0f, 3), 1.0f) << EaseName(e);
    }
    // In bunches the blinks at the end: at half time it is still in its first blink.
    EXPECT_NEAR(EvaluateEase(Ease::InFlash, 0.5f, 3), 0.75f, 1e-5f);
    // Out bunches them at the start: at half time it is a quarter into its third blink.
    EXPECT_NEAR(EvaluateEase(Ease::OutFlash, 0.5f, 3), 0.25f, 1e-5f);
}

// The time is clamped before the curve is called and the result is left alone: 0.5 gives 5, and 2
// is cut to 1 and gives 10. Without a curve, Custom behaves as linear.
TEST(EaseTest, CustomCurveIsUsedAndClamped) {
    EaseSettings spec{Ease::Custom, 0, 0, [](float t) { return t * 10; }};
    EXPECT_FLOAT_EQ(spec.Evaluate(0.5f), 5.0f);
    EXPECT_FLOAT_EQ(spec.Evaluate(2.0f), 10.0f);
    EaseSettings noCurve{Ease::Custom};
    EXPECT_FLOAT_EQ(noCurve.Evaluate(0.3f), 0.3f);
}

// Each name in the table must parse back to its own curve. Parsing ignores case, and an unknown or
// null name returns false.
TEST(EaseTest, NamesRoundTrip) {
    for (const auto& c : kCases) {
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(TryParseEase(EaseName(c.ease), parsed)) << EaseName(c.ease);
        EXPECT_EQ(parsed, c.ease);
    }
    Ease e = Ease::Linear;
    EXPECT_TRUE(TryParseEase("outback", e));
    EXPECT_EQ(e, Ease::OutBack);
    EXPECT_FALSE(TryParseEase("Wobbly", e));
    EXPECT_FALSE(TryParseEase(nullptr, e));
}

}  // namespace
}  // namespace Engine
