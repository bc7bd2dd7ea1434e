// Every easing curve starts at 0, ends at 1 and passes its known mid value.
#include "platform/anim/easing.h"

#include <cmath>
#include <gtest/gtest.h>

using platform::Ease;

TEST(Easing, EveryCurveAtZeroOneAndMidpoint) {
    struct Case {
        Ease curve;
        float mid; // value at t = 0.5
    };

    // The mid values are worked out from each curve's formula: OutQuad gives 1 - 0.5^2 = 0.75 and
    // InExpo 2^-5 = 0.03125. The in-out curves are symmetric about the middle and give 0.5. InBack
    // is already below 0 there, at about -0.088, and OutBack mirrors it at about 1.088.
    const Case cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::OutQuad, 0.75f},
        {Ease::InQuad, 0.25f},
        {Ease::InOutQuad, 0.5f},
        {Ease::InSine, 1.0f - std::cos(3.14159265f / 4.0f)},
        {Ease::OutSine, std::sin(3.14159265f / 4.0f)},
        {Ease::InOutSine, 0.5f},
        {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},
        {Ease::OutExpo, 1.0f - std::pow(2.0f, -5.0f)},
        {Ease::InExpo, std::pow(2.0f, -5.0f)},
        {Ease::InOutExpo, 0.5f},
        {Ease::InCirc, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.5f},
        // Back curves: c1 = 1.70158, c3 = c1 + 1.
        {Ease::InBack, 2.70158f * 0.125f - 1.70158f * 0.25f},
        {Ease::OutBack, 1.0f + 2.70158f * -0.125f + 1.70158f * 0.25f},
        {Ease::InOutBack, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::to_string(c.curve));
        // The ends get a wider tolerance than the middle: a plain exponential starts at 2^-10,
        // about 0.00098, which just fits within 1e-3.
        EXPECT_NEAR(platform::ease(c.curve, 0.0f), 0.0f, 1e-3f);
        EXPECT_NEAR(platform::ease(c.curve, 1.0f), 1.0f, 1e-3f);
        EXPECT_NEAR(platform::ease(c.curve, 0.5f), c.mid, 1e-4f);
    }
}

TEST(Easing, BackCurvesOvershootAndDefaultIsOutQuad) {
    // With the constants above, InBack at 0.2 is 2.70158 * 0.008 - 1.70158 * 0.04, about -0.046;
    // OutBack at 0.8 is its mirror, about 1.046.
    EXPECT_LT(platform::ease(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(platform::ease(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_EQ(platform::default_ease, Ease::OutQuad);
    // Outside 0..1 the input is clamped.
    EXPECT_FLOAT_EQ(platform::ease(Ease::OutExpo, 2.0f), 1.0f);
}
