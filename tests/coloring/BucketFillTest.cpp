/*
 * Tests the bucket fill in its two stages. Plan turns a region's box, the tap and the pixels per
 * unit into a target size, a padded size and a duration; a BucketFill built from these then grows
 * its stamp on a PaintCanvas with each Step until Growing is false. The cases cover the arithmetic
 * of the plan, the number of frames, the coverage of a masked region and the gradient stamp.
 */
#include <gtest/gtest.h>

#include "coloring/BucketFill.h"
#include "coloring/ImageProcessor.h"
#include "coloring/LineArt.h"
#include "coloring/RegionMask.h"

namespace {

MaskData Box(int x0, int y0, int x1, int y1) {
    MaskData m;
    m.BottomLeft = {x0, y0};
    m.TopRight = {x1, y1};
    return m;
}

TEST(BucketFill, SizesFromTheRegionBoxAndTheTap) {
    struct Case {
        MaskData region;
        Vector2Int tap;
        float ppu;
        float target;
    };
    // W = 100, H = 40, centre (50, 20): extent = max(W + |x - 50|, H + |y - 20|).
    const Case cases[] = {
        {Box(0, 0, 100, 40), {50, 20}, 100, 1.414f},
        {Box(0, 0, 100, 40), {0, 0}, 100, 1.5f * 1.414f},
        {Box(0, 0, 100, 40), {50, 200}, 100, 2.2f * 1.414f},
        {Box(0, 0, 100, 40), {50, 20}, 50, 2 * 1.414f},
        {Box(7, 7, 7, 7), {7, 7}, 100, 0},
    };
    // Tap (0, 0) gives max(100 + 50, 40 + 20) = 150 pixels, or 1.5 units, and tap (50, 200) gives
    // max(100, 40 + 180) = 220. Halving the pixels per unit doubles the target, and a box without
    // extent leaves only the 0.5 padding.
    for (const Case& c : cases) {
        float duration = 2;
        const BucketFillSizes s = BucketFill::Plan(c.region, c.tap, c.ppu, false, 1, duration);
        EXPECT_NEAR(s.target, c.target, 1e-5f);
        EXPECT_NEAR(s.padded, c.target + 0.5f, 1e-5f);
        EXPECT_EQ(s.duration, 2);
        EXPECT_EQ(duration, 2);
    }
}

TEST(BucketFill, SpeedRewritesTheDurationOfEveryFill) {
    float duration = 2;
    BucketFill::Plan(Box(0, 0, 100, 40), {50, 20}, 100, true, 2, duration);
    EXPECT_NEAR(duration, (1.414f + 0.5f) / 2, 1e-5f);
    // The duration is passed by reference and overwritten with padded size over speed: 1.914 / 2 =
    // 0.957 at first, then 3.328 / 2 = 1.664, whatever it held before.
    BucketFill::Plan(Box(0, 0, 200, 40), {100, 20}, 100, true, 2, duration);
    EXPECT_NEAR(duration, (2.828f + 0.5f) / 2, 1e-5f);
}

// Counts frames until the fill stops growing, stamping on a real surface.
int FramesToFinish(BucketFillSizes sizes, float frameTime, PaintCanvas& canvas, const BrushData& brush) {
    BucketFill fill({5, 5}, sizes, brush);
    // The limit of 100000 frames turns a fill that never finishes into a wrong count instead of a
    // hang.
    int frames = 0;
    while (fill.Growing() && frames < 100000) fill.Step(canvas, frameTime), ++frames;
    return frames;
}

TEST(BucketFill, GrowthTakesTheDurationPerTargetAndANonPositiveDurationOneStep) {
    PaintCanvas canvas;
    canvas.Init(Image(11, 11, 0xFFFFFFFF));
    BrushData brush;
    // Target 1, padded 1.5, duration 2: 0.5 units a second, from 0.014 to 1.5 in ~2.97 s.
    EXPECT_EQ(FramesToFinish({1, 1.5f, 2}, 1 / 60.f, canvas, brush), 179);
    for (float bad : {0.f, -1.f, INFINITY, NAN})
        EXPECT_EQ(FramesToFinish({1, 1.5f, bad}, 1 / 60.f, canvas, brush), 1);
}

TEST(BucketFill, GrowsToCoverTheWholeRegionWithinItsMask) {
    const Image picture = Picture({
        "##########",
        "#...#....#",
        "#...#.##.#",
        "#...#....#",
        "##########",
    });
    RegionTable table;
    ImageProcessor processor(picture, table);
    ASSERT_EQ(table.Count(), 2);
    // Both taps lie in the right-hand region, a ring around the short wall in its middle, at
    // opposite corners. The fill has to reach the far side from either one.
    for (Vector2Int tap : {Vector2Int{5, 1}, Vector2Int{8, 3}}) {
        PaintCanvas canvas;
        canvas.SetPixelsPerUnit(100);
        canvas.SetMask(RegionMaskShape(table, 1));
        canvas.Init(picture);
        BrushData brush;
        brush.BrushColor = Color(0, 0, 1, 1);
        canvas.Brush().color = brush.BrushColor;
        float duration = 0.5f;
        BucketFill fill(tap, BucketFill::Plan(table.Mask(1), tap, 100, false, 1, duration), brush);
        while (fill.Growing()) fill.Step(canvas, 1 / 60.f);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 10; ++x) {
                const uint8_t* p = canvas.Result().At(x, y);
                const bool inRegion = table.OwnerAt(x, y) == 1;
                // Compares in both directions: a region pixel left unpainted fails, and so does a
                // painted pixel outside the region.
                EXPECT_EQ(p[2] == 255 && p[0] == 0, inRegion) << x << "," << y;
            }
    }
}

TEST(BucketFill, GradientStampOnlyWithoutPatternAndWithTheBrushColourRestored) {
    auto pattern = std::make_shared<Image>(1, 1, 0xFFFFFFFF);
    struct Case {
        bool usePattern;
        bool gradientSeen;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        PaintCanvas canvas;
        canvas.Init(Image(41, 41, 0xFFFFFFFF));
        BrushData brush;
        brush.BrushColor = Color(1, 0, 0, 1);
        brush.UseGradient = true;
        brush.GradientSize = 0.05f;  // 5 px
        brush.GradientColor = Color(0, 1, 0, 1);
        brush.UsePattern = c.usePattern;
        canvas.Brush().color = brush.BrushColor;
        if (c.usePattern) canvas.Tool().settings = {true, pattern, {1, 1}};
        BucketFill fill({20, 20}, {0.2f, 0.2f, 0.1f}, brush);
        fill.Step(canvas, 1.f);  // one step straight to full size
        // Full green with no red is the gradient's colour. The white pattern leaves red at 255, so
        // the second case reads false.
        EXPECT_EQ(canvas.Result().At(20, 20)[1] == 255 && canvas.Result().At(20, 20)[0] == 0, c.gradientSeen);
        EXPECT_EQ(canvas.Result().At(32, 20)[0], 255);  // main colour beyond the gradient
        EXPECT_EQ(canvas.Brush().color, brush.BrushColor);
        EXPECT_FLOAT_EQ(canvas.Brush().size, fill.Size());
    }
}

}  // namespace
