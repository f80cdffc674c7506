/*
 * Builds masks from small images and from hand-written runs, then checks the runs of each row, the
 * bounds and the alpha at single points. A run covers x0 up to but not including x1, with one
 * alpha throughout.
 */
#include <gtest/gtest.h>

#include "platform/paint/MaskShape.h"

namespace {

// Rows bottom first; '#' opaque, '+' half, '.' transparent.
Image MaskFromRows(const std::vector<std::string>& rows) {
    // The width comes from the first row, so there must be one, and the others must be as long.
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    Image img(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const char c = rows[y][x];
            img.At(x, y)[0] = img.At(x, y)[1] = img.At(x, y)[2] = 255;
            img.At(x, y)[3] = c == '#' ? 255 : c == '+' ? 128 : 0;
        }
    return img;
}

TEST(MaskShape, RunsFollowAlphaChangesAndBoundsCoverThem) {
    const Image mask = MaskFromRows({"..##+.", "......", "#....#"});
    const MaskShape shape = MaskShape::FromImage(mask, 6, 3);
    ASSERT_EQ(shape.Row(0).size(), 2u);
    EXPECT_EQ(shape.Row(0)[0].x0, 2);
    EXPECT_EQ(shape.Row(0)[0].x1, 4);
    // The alpha changes at x 4, so a new run starts there although the pixels touch.
    EXPECT_EQ(shape.Row(0)[1].alpha, 128);
    EXPECT_TRUE(shape.Row(1).empty());
    EXPECT_EQ(shape.Row(2).size(), 2u);
    EXPECT_EQ(shape.Bounds(), (PixelRect{0, 0, 6, 3}));
    EXPECT_EQ(shape.AlphaAt(3, 0), 255);
    EXPECT_EQ(shape.AlphaAt(4, 0), 128);
    EXPECT_EQ(shape.AlphaAt(1, 0), 0);
    // Row 7 is outside the surface and reads as transparent.
    EXPECT_EQ(shape.AlphaAt(0, 7), 0);
}

TEST(MaskShape, SmallerMaskIsStretchedOverTheWholeSurface) {
    // A 2x2 mask with only its upper-right texel open covers the upper-right quadrant of 8x6.
    const Image mask = MaskFromRows({"..", ".#"});
    const MaskShape shape = MaskShape::FromImage(mask, 8, 6);
    EXPECT_EQ(shape.Bounds(), (PixelRect{4, 3, 8, 6}));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(shape.AlphaAt(x, y), (x >= 4 && y >= 3) ? 255 : 0) << x << "," << y;
}

TEST(MaskShape, RunsAreClippedToTheSurface) {
    // Two of the four runs survive: -3 to 2 becomes 0 to 2, and 3 to 9 becomes 3 to 4. Row 5 is
    // off the surface, and alpha 0 covers nothing.
    const MaskShape shape =
        MaskShape::FromRuns(4, 2, {{0, -3, 2, 255}, {1, 3, 9, 255}, {5, 0, 4, 255}, {1, 0, 1, 0}});
    ASSERT_EQ(shape.SpanCount(), 2u);
    EXPECT_EQ(shape.Row(0)[0].x0, 0);
    EXPECT_EQ(shape.Row(1)[0].x1, 4);
    EXPECT_EQ(shape.Bounds(), (PixelRect{0, 0, 4, 2}));
}

}  // namespace
