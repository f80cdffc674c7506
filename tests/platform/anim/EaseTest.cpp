/*
 * Pins the easing curves down by sampled values, then walks the whole enum to check what the
 * curves share: exact ends, clamping outside 0..1 and a name that parses back. The Back curves get
 * a test of their overshoot argument, the parser one for letter case and rejected names. Easing is
 * called directly, so no frame loop is involved.
 */
#include <gtest/gtest.h>

#include "platform/anim/Ease.h"

namespace {
struct Point {
    Ease ease;
    float t, expected;
};
}  // namespace

TEST(Ease, ValuesAlongTheCurves) {
    const Point table[] = {
        {Ease::Linear, 0.5f, 0.5f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 0.2928932f},    {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.5f, 0.5f},       {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},       {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
    };
    for (const Point& p : table)
        EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 1e-5) << Easing::Name(p.ease) << " at " << p.t;
}

TEST(Ease, EveryCurveStartsAndEndsExactly) {
    // Relies on InOutBounce being the last enumerator and on the values running from 0 without
    // gaps; a curve placed after it would go untested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(Easing::Evaluate(e, 0.f), 0.f) << Easing::Name(e);
        EXPECT_EQ(Easing::Evaluate(e, 1.f), 1.f) << Easing::Name(e);
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.f) << Easing::Name(e);
        EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.f) << Easing::Name(e);
        // Every curve gets its name back through the parser.
        EXPECT_EQ(Easing::Parse(Easing::Name(e)), e);
    }
}

TEST(Ease, OvershootShapesTheBackCurves) {
    // The peak of OutBack with the classic overshoot lies about 10% past the end.
    float peak = 0;
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, Easing::Evaluate(Ease::OutBack, i / 1000.f));
    EXPECT_NEAR(peak, 1.1f, 0.001f);
    // With no overshoot the extra term drops out and 1 + (t - 1)^3 is left, which is 0.875 at half
    // time for both curves.
    EXPECT_EQ(Easing::Evaluate(Ease::OutBack, 0.5f, 0.f), Easing::Evaluate(Ease::OutCubic, 0.5f));
}

TEST(Ease, ParsesNamesWhateverTheirCase) {
    EXPECT_EQ(Easing::Parse("OutBack"), Ease::OutBack);
    EXPECT_EQ(Easing::Parse("inoutsine"), Ease::InOutSine);
    EXPECT_EQ(Easing::Parse("Linear"), Ease::Linear);
    // The whole name has to match, so a valid name with one letter too many gives an empty result.
    EXPECT_FALSE(Easing::Parse("OutBackk"));
    EXPECT_FALSE(Easing::Parse(""));
}
