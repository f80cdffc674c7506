#include <gtest/gtest.h>

#include "coloring/ImageProcessor.h"
#include "coloring/multipart/PartSquare.h"

TEST(PartSquare, SideIsTheNextPowerOfTwoOfTheLargerExtentCentredOnTheRegion) {
    struct Case {
        int n, p;
    } powers[] = {{0, 0}, {1, 1}, {3, 4}, {4, 4}, {5, 8}, {31, 32}, {32, 32}, {33, 64}};
    for (auto c : powers) EXPECT_EQ(PartSquare::NextPowerOfTwo(c.n), c.p) << c.n;

    MaskData wide;
    wide.BottomLeft = {10, 20};
    wide.TopRight = {40, 30};
    const PartSquare s = PartSquare::Of(wide);
    EXPECT_EQ(s.size, 32);
    EXPECT_EQ(s.x0, 9);
    EXPECT_EQ(s.y0, 9);

    // A one-pixel region (two seeds in one area) still gets a texture to show.
    MaskData dot;
    dot.BottomLeft = dot.TopRight = {5, 7};
    const PartSquare one = PartSquare::Of(dot);
    EXPECT_EQ(one.size, 1);
    EXPECT_EQ(one.x0, 5);
    EXPECT_EQ(one.y0, 7);
}

TEST(PartSquare, MaskLeavesOutRegionPixelsPastItsSquareInsteadOfWrappingThemIntoTheNextRow) {
    // A white band x 10..41 (extent 31 -> side 32, corner x 9): its last column lies one past
    // the square. Wrapped, it would land at column 0 of the next row, left of the region.
    Image art(64, 40, 0x141414FF);
    for (int y = 20; y <= 30; ++y)
        for (int x = 10; x <= 41; ++x) std::fill_n(art.At(x, y), 4, uint8_t(255));
    RegionTable table;
    ImageProcessor(art, table);
    ASSERT_EQ(table.Count(), 1);
    const PartSquare s = PartSquare::Of(table.Mask(0));
    ASSERT_EQ(s.size, 32);
    ASSERT_EQ(s.x0, 9);

    Image saved(64, 40, 0x00000000);
    for (int y = 20; y <= 30; ++y)
        for (int x = 10; x <= 41; ++x) {
            uint8_t* p = saved.At(x, y);
            p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = 7, p[3] = 255;
        }
    for (const Image* colours : {static_cast<const Image*>(nullptr), static_cast<const Image*>(&saved)}) {
        const Image mask = BuildPartMask(table, 0, s, colours);
        int opaque = 0;
        for (int y = 0; y < s.size; ++y)
            for (int x = 0; x < s.size; ++x) {
                const uint8_t* p = mask.At(x, y);
                const int px = x + s.x0, py = y + s.y0;
                const bool inRegion = px >= 10 && px <= 41 && py >= 20 && py <= 30;
                if (!inRegion) {
                    EXPECT_EQ(p[3], 0) << "mask pixel " << x << "," << y << " lies outside the region";
                    continue;
                }
                ++opaque;
                if (colours) {
                    EXPECT_EQ(p[0], px);
                    EXPECT_EQ(p[1], py);
                } else {
                    EXPECT_EQ(p[0], 255);
                }
            }
        EXPECT_EQ(opaque, 31 * 11);  // columns 10..40 fit; 41 is left out
    }
}
