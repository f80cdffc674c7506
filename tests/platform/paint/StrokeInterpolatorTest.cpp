/*
 * Checks how pointer moves become evenly spaced stamps, with the distance left over from one move
 * carried into the next.
 */
#include <gtest/gtest.h>

#include "platform/paint/StrokeInterpolator.h"

TEST(StrokeInterpolator, StampsKeepTheirSpacingAcrossPointerMoves) {
    StrokeInterpolator s;
    std::vector<Vector2> out;
    out.push_back(s.Begin({0, 0}));
    s.MoveTo({3, 0}, 2, out);   // stamp at 2, 1 left over
    s.MoveTo({3, 0}, 2, out);   // a still pointer adds nothing
    s.MoveTo({10, 0}, 2, out);  // 4, 6, 8, 10
    ASSERT_EQ(out.size(), 6u);
    const float xs[] = {0, 2, 4, 6, 8, 10};
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_FLOAT_EQ(out[i].x, xs[i]);
        EXPECT_FLOAT_EQ(out[i].y, 0);
    }
}

TEST(StrokeInterpolator, SpacingBelowOnePixelIsOnePixelAndAMoveWithoutBeginStarts) {
    StrokeInterpolator s;
    std::vector<Vector2> out;
    s.MoveTo({5, 5}, 0.f, out);
    ASSERT_EQ(out.size(), 1u);
    // A spacing of 0 counts as 1, so three pixels up add stamps at y 6, 7 and 8 to the one at 5.
    s.MoveTo({5, 8}, 0.f, out);
    EXPECT_EQ(out.size(), 4u);
    EXPECT_FLOAT_EQ(out.back().y, 8);
}
