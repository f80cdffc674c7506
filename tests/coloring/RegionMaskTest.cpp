/*
 * Checks the helpers that carry a region over into images, as a mask, an alpha shape, a copy from
 * another picture and a bounding box, and the filter that keeps colours near a given one. The
 * region tests take their table from an ImageProcessor run on a small text picture, then compare
 * the images pixel by pixel.
 */
#include <gtest/gtest.h>

#include "coloring/FilterTexture.h"
#include "coloring/ImageProcessor.h"
#include "coloring/LineArt.h"
#include "coloring/RegionMask.h"
#include "platform/core/Log.h"

namespace {

TEST(RegionMask, MaskMergeAndShapeCoverExactlyTheRegionWithItsSharedSeed) {
    const Image picture = Picture({"..#..", "..#.."});
    ImageProcessor processor(picture);
    RegionTable table(5, 2);
    table.Add(processor.FindContinuousPixels(2, 0));  // seed on the line: both sides + the seed
    table.BuildIndex();
    // Starts fully transparent, so any alpha found later was written by the call below.
    Image mask(5, 2, 0);
    WriteRegionPixels(mask, table, 0, 0xFFFFFFFF);
    const auto shape = RegionMaskShape(table, 0);
    // The two pictures differ in red, 0x11 against 0xAA, so that one byte tells which of them a
    // merged pixel came from.
    Image merged(5, 2, 0x112233FF);
    const Image painted(5, 2, 0xAABBCCFF);
    ASSERT_TRUE(CopyRegionPixels(merged, painted, table, 0));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) {
            // Nine of the ten pixels belong to the region. The seed (2, 0) counts although it lies
            // on the line; (2, 1), the rest of the line, does not.
            const bool in = !(x == 2 && y == 1);
            EXPECT_EQ(mask.At(x, y)[3], in ? 255 : 0) << x << "," << y;
            EXPECT_EQ(shape->AlphaAt(x, y), in ? 255 : 0) << x << "," << y;
            EXPECT_EQ(merged.At(x, y)[0], in ? 0xAA : 0x11) << x << "," << y;
        }
    // The box covers the whole picture and does not show the gap at (2, 1).
    EXPECT_EQ(RegionBounds(table, 0), (PixelRect{0, 0, 5, 2}));
}

TEST(RegionMask, MergeOfAnotherSizeIsRefusedAndLogged) {
    RegionTable table;
    ImageProcessor processor(Picture({"...", "..."}), table);
    int errors = 0;
    const int id =
        LogSink::AddListener([&](LogLevel l, const std::string&) { errors += l == LogLevel::Error; });
    Image picture(3, 2, 0);
    EXPECT_FALSE(CopyRegionPixels(picture, Image(4, 2, 0xFFFFFFFF), table, 0));
    LogSink::RemoveListener(id);
    EXPECT_EQ(errors, 1);
    // Pixel (0, 0) is in the region, so even a partial copy before the refusal would have turned
    // it to 255.
    EXPECT_EQ(picture.At(0, 0)[0], 0);
}

TEST(FilterTexture, KeepsColoursStrictlyWithinTheToleranceAndIgnoresAlpha) {
    struct Case {
        uint8_t r, g, b, a;
        bool kept;
    };
    // Each channel is compared by itself: (0, 99, 99) stays although its differences add up to
    // 198, while a single channel at 100 is enough to drop a pixel.
    const Case cases[] = {
        {99, 0, 0, 255, true},   {100, 0, 0, 255, false}, {0, 99, 99, 0, true},
        {0, 0, 100, 255, false}, {0, 0, 0, 17, true},
    };
    Image img(5, 1, 0);
    for (int i = 0; i < 5; ++i) {
        uint8_t* p = img.At(i, 0);
        p[0] = cases[i].r, p[1] = cases[i].g, p[2] = cases[i].b, p[3] = cases[i].a;
    }
    const uint8_t black[4] = {0, 0, 0, 255};
    FilterTexture filter(img, black, 100);
    for (int i = 0; i < 5; ++i) {
        const uint8_t* out = filter.GetTexture().At(i, 0);
        const uint8_t* in = img.At(i, 0);
        // A dropped pixel loses its alpha as well, and a kept one retains its own, even 17 or 0.
        for (int c = 0; c < 4; ++c) EXPECT_EQ(out[c], cases[i].kept ? in[c] : 0) << "case " << i;
    }
    // Around a mid colour, both bounds are strict: 128 +- 10 keeps 119..137 only.
    const uint8_t grey[4] = {128, 128, 128, 255};
    // Holds every grey once, with value v at column v, so the column number is also the colour
    // under test.
    Image row(256, 1, 0);
    for (int v = 0; v < 256; ++v)
        row.At(v, 0)[0] = row.At(v, 0)[1] = row.At(v, 0)[2] = uint8_t(v), row.At(v, 0)[3] = 255;
    FilterTexture mid(row, grey, 10);
    for (int v = 0; v < 256; ++v)
        EXPECT_EQ(mid.GetTexture().At(v, 0)[3], (v > 118 && v < 138) ? 255 : 0) << v;
}

}  // namespace
