/*
 * Exercises the colouring engine on small generated pictures, from region finding and coordinate
 * conversion to bucket fills and brush strokes. In bucket mode a tap selects a region and starts a
 * fill that grows frame by frame and is merged into the working pixels at its end; in brush mode a
 * finger stroke shows on the board and is merged at the lift. A scene's configuring lambda runs
 * before its first frame, so the engine starts with those settings. Comparing pixels with the line
 * art kept by the scene proves that paint stayed inside its region.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "coloring/ColoringScene.h"
#include "coloring/LineArt.h"
#include "platform/core/World.h"
#include "platform/input/VirtualFinger.h"

namespace {

// `rgba` holds red in the top byte and alpha in the lowest: 0x00FF00FF is opaque green.
bool Painted(const Image& img, int x, int y, uint32_t rgba) {
    const uint8_t* p = img.At(x, y);
    return p[0] == (rgba >> 24 & 255) && p[1] == (rgba >> 16 & 255) && p[2] == (rgba >> 8 & 255) &&
           p[3] == (rgba & 255);
}

// Every pixel of region k has `rgba`; every other pixel is as the line art had it.
void ExpectOnlyRegionPainted(const ColoringScene& s, int k, uint32_t rgba) {
    // A fatal assertion leaves only this helper, at the first wrong pixel; the calling test goes
    // on.
    const Image& img = s.manager->CurrentPixels();
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            if (s.manager->Regions().OwnerAt(x, y) == k)
                ASSERT_TRUE(Painted(img, x, y, rgba)) << x << "," << y;
            else
                ASSERT_EQ(std::memcmp(img.At(x, y), s.art.At(x, y), 4), 0) << x << "," << y;
        }
}

TEST(ColoringManager, FirstFrameFindsTheRegionsAndShowsTheWorkingCopy) {
    ColoringScene s(SixCells());
    EXPECT_EQ(s.manager->Regions().Count(), 6);
    // Region 4 is the top middle cell, which starts just past the lines at x 21 to 22 and y 24 to
    // 25.
    EXPECT_EQ(s.manager->Regions().Mask(4).BottomLeft, (Vector2Int{23, 26}));
    EXPECT_EQ(s.manager->GetMaskIndex(), -1);
    auto* renderer = s.picture->GetComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->sprite->GetTexture(), s.manager->CurrentTexture());
    EXPECT_EQ(renderer->sprite->PixelsPerUnit(), 100.f);
    const Image mask = s.manager->MaskTexture()->GetPixels();
    EXPECT_TRUE(std::all_of(mask.pixels.begin(), mask.pixels.end(), [](uint8_t v) { return v == 0; }));
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(s.manager->ScreenToTexturePosition(s.ScreenAt(kCellMiddle[k].x, kCellMiddle[k].y)),
                  kCellMiddle[k]);
}

TEST(ColoringManager, TexturePositionsRoundHalvesToEvenWithOddAndEvenWidths) {
    struct Case {
        float offset;
        int width;
        int x;
    };
    // The offset is rounded first, then half the width is added as an integer. At width 8, 2.5
    // rounds to 2 and gives 2 + 4 = 6, while 3.5 rounds to 4 and gives 8; at width 7, -3.5 gives
    // -4 + 3 = -1. Results outside the picture are not clamped.
    const Case cases[] = {{2.5f, 8, 6}, {-2.5f, 8, 2}, {3.5f, 8, 8}, {0.5f, 8, 4},  {2.4f, 8, 6},
                          {2.5f, 7, 5}, {-2.5f, 7, 1}, {3.5f, 7, 7}, {-0.5f, 7, 3}, {-3.5f, 7, -1}};
    for (const Case& c : cases) {
        const Vector2Int at =
            ColoringManager::OffsetToTexturePosition({c.offset, c.offset}, c.width, c.width);
        EXPECT_EQ(at.x, c.x) << c.width << " " << c.offset;
        EXPECT_EQ(at.y, c.x) << c.width << " " << c.offset;
    }
    // Through the world: the picture's own position is its centre, one pixel is 1/100 unit.
    ColoringScene s(Image(7, 4, 0xFFFFFFFF));
    s.picture->GetTransform()->SetPosition({0.3f, -0.2f, 0});
    // 2.1 pixels round to 2, plus 7 / 2 = 3 makes 5; -0.9 rounds to -1, plus 2 makes 1.
    EXPECT_EQ(s.manager->WorldPositionToTexturePosition({0.3f + 0.021f, -0.2f - 0.009f}), (Vector2Int{5, 1}));
}

TEST(ColoringManager, BucketFillGrowsOverItsWholeRegionAndMergesOnceWithTheBrushSetAtTheTap) {
    ColoringScene s(SixCells(), [](ColoringManager& m) {
        m.SetIsBucketColoring(true);
        m.FillDuration = 0.5f;
        m.CurrentBrushData.BrushColor = Color(1, 0, 0, 1);
    });
    int downs = 0, completes = 0;
    // A listener of the tap may change the brush; the fill takes it when its surface is ready.
    s.manager->OnPointerDownEvent.AddListener([&] {
        ++downs;
        s.manager->CurrentBrushData.BrushColor = Color(0, 0, 1, 1);
    });
    s.manager->OnBucketFillComplete.AddListener([&] { ++completes; });
    s.Tap(32, 36);
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(s.manager->LastPointerDownStartedFill());
    EXPECT_EQ(s.manager->GetMaskIndex(), 4);
    EXPECT_EQ(s.manager->ActiveBucketFills(), 1);
    // extent 21 px: target 0.297, padded 0.797, growing 0.594 a second: 80 stamps, then the merge.
    s.h.Step(5);
    // The disc shows on the picture itself as it grows (the board above it is hidden in bucket
    // mode), and has not reached the region's far corner yet.
    const Image shown = s.manager->CurrentTexture()->GetPixels();
    EXPECT_TRUE(Painted(shown, 32, 36, 0x0000FFFF));
    // The region covers x 23 to 41 and y 26 to 47, so this is its top right corner.
    EXPECT_FALSE(Painted(shown, 41, 47, 0x0000FFFF));
    EXPECT_FALSE(s.board->GetComponent<SpriteRenderer>()->IsEnabled());
    // This makes 75 frames in all, just short of the 80 stamps, so no merge has come yet.
    s.h.Step(70);
    EXPECT_EQ(completes, 0);
    ASSERT_TRUE(s.h.RunUntil([&] { return completes == 1; }, 1.f));
    // Blue from the listener, not the red set up before the tap, and over the entire region.
    ExpectOnlyRegionPainted(s, 4, 0x0000FFFF);
    s.h.Step(3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(s.manager->ActiveBucketFills(), 0);
    EXPECT_EQ(s.manager->CurrentTexture()->GetPixels().pixels, s.manager->CurrentPixels().pixels);
}

TEST(ColoringManager, FourFillsRunAtOnceAndAFifthWaitsForAFreeSlot) {
    ColoringScene s(SixCells(), [](ColoringManager& m) {
        m.SetIsBucketColoring(true);
        // Long enough that all four fills are still running when the fifth tap comes.
        m.FillDuration = 1;
    });
    int completes = 0;
    s.manager->OnBucketFillComplete.AddListener([&] { ++completes; });
    for (int k = 0; k < 4; ++k) {
        s.Tap(kCellMiddle[k].x, kCellMiddle[k].y);
        EXPECT_TRUE(s.manager->LastPointerDownStartedFill()) << k;
        s.h.Step();
    }
    EXPECT_EQ(s.manager->ActiveBucketFills(), 4);
    s.Tap(kCellMiddle[4].x, kCellMiddle[4].y);
    EXPECT_FALSE(s.manager->LastPointerDownStartedFill());
    s.Tap(kCellMiddle[1].x + 3, kCellMiddle[1].y);  // a region already filling
    EXPECT_FALSE(s.manager->LastPointerDownStartedFill());
    EXPECT_EQ(s.manager->ActiveBucketFills(), 4);
    ASSERT_TRUE(s.h.RunUntil([&] { return completes >= 1; }, 5.f));
    // A refused tap is not kept for later, so the cell has to be tapped again once a slot is free.
    s.Tap(kCellMiddle[4].x, kCellMiddle[4].y);
    EXPECT_TRUE(s.manager->LastPointerDownStartedFill());
    ASSERT_TRUE(s.h.RunUntil([&] { return completes == 5; }, 5.f));
    s.h.Step();
    EXPECT_EQ(s.manager->ActiveBucketFills(), 0);
    const Image& img = s.manager->CurrentPixels();
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(Painted(img, kCellMiddle[k].x, kCellMiddle[k].y, 0x000000FF)) << k;
    EXPECT_FALSE(Painted(img, kCellMiddle[5].x, kCellMiddle[5].y, 0x000000FF));
}

TEST(ColoringManager, TapsOffThePictureOrOnAnOutlineSelectNothing) {
    // Region 0 is the bottom row, region 1 the two top rows.
    ColoringScene s(Picture({"........", "........", "########", "........"}), [](ColoringManager& m) {
        m.SetIsBucketColoring(true);
        m.FillDuration = 0.1f;
    });
    // Selects region 1, which the misses below must leave selected.
    s.Tap(3, 3);
    ASSERT_TRUE(s.manager->LastPointerDownStartedFill());
    ASSERT_TRUE(s.h.RunUntil([&] { return s.manager->ActiveBucketFills() == 0; }, 5.f));
    struct Case {
        const char* name;
        float x, y;
    };
    // (8, 1) lies right of the picture, where x + y * w names (0, 2) of the current region.
    for (const Case& c : {Case{"right, aliasing into the current region", 8, 1}, Case{"left", -1, 2},
                          Case{"above", 3, 4}, Case{"below", 3, -1}, Case{"on the outline", 3, 1}}) {
        // Clears the message of the case before, which would otherwise satisfy the check below.
        s.h.ClearLogs();
        s.Tap(c.x, c.y);
        EXPECT_FALSE(s.manager->LastPointerDownStartedFill()) << c.name;
        EXPECT_TRUE(s.h.Logged("No white pixels found")) << c.name;
        EXPECT_EQ(s.manager->GetMaskIndex(), 1) << c.name;
        EXPECT_EQ(s.manager->ActiveBucketFills(), 0) << c.name;
    }
}

TEST(ColoringManager, BrushStrokeShowsAndMergesOnlyInsideTheRegionFirstTouched) {
    ColoringScene s(SixCells(), [](ColoringManager& m) {
        m.CurrentBrushData.BrushColor = Color(0, 1, 0, 1);
        m.CurrentBrushData.BrushSize = 0.03f;  // 3 px
    });
    int ups = 0;
    s.manager->OnPointerUpEvent.AddListener([&] { ++ups; });
    VirtualFinger finger;
    finger.Down(s.ScreenAt(12, 12));  // region 0
    s.h.Step();
    EXPECT_EQ(s.manager->GetMaskIndex(), 0);
    for (float x : {16.f, 20.f, 26.f, 34.f}) {  // on across the line into region 1
        finger.Move(s.ScreenAt(x, 12));
        s.h.Step();
    }
    // The board shows paint only inside region 0 while the finger is down.
    EXPECT_TRUE(Painted(s.boardSurface->Result(), 18, 12, 0x00FF00FF));
    EXPECT_FALSE(Painted(s.boardSurface->Result(), 30, 12, 0x00FF00FF));
    // The lift's own last stretch is part of the merged stroke.
    finger.Move(s.ScreenAt(34, 16));
    s.h.Step();
    finger.Up(s.ScreenAt(12, 18));
    s.h.Step();
    EXPECT_EQ(ups, 1);
    const Image& img = s.manager->CurrentPixels();
    EXPECT_TRUE(Painted(img, 12, 12, 0x00FF00FF));
    EXPECT_TRUE(Painted(img, 19, 12, 0x00FF00FF));
    // From (34, 16) to (12, 18) the stroke passes x = 14 at about y = 17.8, and a 3 pixel brush
    // reaches down to row 17.
    EXPECT_TRUE(Painted(img, 14, 17, 0x00FF00FF));  // on the way to the lift
    // From the grid line at 21 on, the finger passed over the line and region 1, yet nothing may
    // change there.
    for (int x = 21; x <= 40; ++x) EXPECT_EQ(std::memcmp(img.At(x, 12), s.art.At(x, 12), 4), 0) << x;
    // Nothing else came in with the merge.
    EXPECT_EQ(std::memcmp(img.At(50, 40), s.art.At(50, 40), 4), 0);
}

TEST(ColoringManager, SeedPointsGiveOneRegionEachInTheirOrder) {
    auto world = [](int x, int y) { return Vector2{(x - 32) / 100.f, (y - 25) / 100.f}; };
    ColoringScene s(SixCells(), [&](ColoringManager& m) {
        m.UseFixedPoints = true;
        // Seeds in cell 5, in cell 0, to the right of the picture, and in cell 0 again; region
        // numbers follow this order, not the scan order.
        m.Points = {world(52, 36), world(11, 12), world(200, 12), world(5, 5)};
        m.SetIsBucketColoring(true);
    });
    const RegionTable& t = s.manager->Regions();
    ASSERT_EQ(t.Count(), 4);
    EXPECT_EQ(t.Mask(0).BottomLeft, (Vector2Int{44, 26}));
    EXPECT_EQ(t.Mask(1).BottomLeft, (Vector2Int{2, 2}));
    EXPECT_EQ(t.Mask(2).PixelCount, 0);  // off the picture: empty, index kept
    EXPECT_EQ(t.Mask(3).PixelCount, 1);  // an area taken already: just its seed
    EXPECT_FALSE(s.h.Errors().empty());
    s.Tap(5, 5);  // held by regions 1 and 3
    EXPECT_TRUE(s.h.Logged("No white pixels found"));
    EXPECT_FALSE(s.manager->LastPointerDownStartedFill());
    // Only region 1 holds this pixel, so the tap is unambiguous.
    s.Tap(6, 5);
    EXPECT_EQ(s.manager->GetMaskIndex(), 1);
}

TEST(ColoringManager, StoppedFillGivesBackItsSlot) {
    ColoringScene s(SixCells(), [](ColoringManager& m) {
        m.SetIsBucketColoring(true);
        m.FillDuration = 2;
    });
    s.Tap(kCellMiddle[0].x, kCellMiddle[0].y);
    s.h.Step(10);
    // Switches the picture off with the 2 second fill unfinished; its slot has to come back by the
    // next frame.
    s.picture->SetActive(false);
    s.h.Step();
    EXPECT_EQ(s.manager->ActiveBucketFills(), 0);
    s.picture->SetActive(true);
    // The region must not count as filling any more either, or this tap would be refused.
    s.Tap(kCellMiddle[0].x, kCellMiddle[0].y);
    EXPECT_TRUE(s.manager->LastPointerDownStartedFill());
    // Gone in the middle of a fill.
    s.h.Step(5);
    // Frames stepped after this give leftover fill work a chance to log an error.
    Destroy(s.picture);
    s.h.Step(3);
    EXPECT_EQ(s.h.Errors().size(), 0u);
}

TEST(ColoringManager, ModeSwitchesFingerStrokesAndTheConfiguredModeAppliesOnTheFirstFrame) {
    ColoringScene bucket(SixCells(), [](ColoringManager& m) {
        // Turned on first, so that finding it off below proves the bucket setting was applied. The
        // switch is shared by the whole program, and a new scene resets it.
        StrokeInputController::SetEnabled(true);
        m.SetIsBucketColoring(true);
    });
    EXPECT_FALSE(StrokeInputController::Enabled());
    bucket.manager->SetIsBucketColoring(false);
    EXPECT_TRUE(StrokeInputController::Enabled());
    EXPECT_FALSE(bucket.manager->IsBucketColoring());
}

}  // namespace
