/*
 * Paints stamps into small pictures in memory and checks the pixels, the dirty rectangle, the
 * history count and the number of pixels visited. A test sets up the brush, calls DrawPoint one or
 * more times, ends the stroke with FinishPainting and reads Result. Mask, tool, pattern and paint
 * mode are varied around that path, and two tests compare canvases that must reach the same pixels
 * by different routes. A canvas works on its own picture after Init, or on the caller's after
 * InitOnto.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/paint/PaintCanvas.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

// A canvas in pixel units (one pixel per sprite unit) over an opaque white picture.
PaintCanvas WhiteCanvas(int w, int h, Color colour = Color(1, 0, 0, 1)) {
    PaintCanvas c;
    c.SetPixelsPerUnit(1);
    c.Init(Image(w, h, kWhite));
    c.Brush().color = colour;
    return c;
}

// Packs the bytes as red, green, blue, alpha from the top down, whatever the machine's byte order,
// so opaque red is 0xFF0000FF. The casts come before the shifts because a byte promoted to int
// could overflow when shifted by 24.
uint32_t Px(const Image& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

std::shared_ptr<const MaskShape> LeftColumnsMask(int w, int h, int columns) {
    std::vector<MaskShape::Run> runs;
    for (int y = 0; y < h; ++y) runs.push_back({y, 0, columns, 255});
    return std::make_shared<MaskShape>(MaskShape::FromRuns(w, h, runs));
}

TEST(PaintCanvas, RoundTipIsFullInsideSoftAtItsEdgeAndAbsentBeyond) {
    PaintCanvas c = WhiteCanvas(21, 21);
    c.Brush().size = 5;
    // Init marks the whole picture dirty; without this the rectangle checked below would be all
    // 21x21 pixels and not just the stamp's.
    c.ClearDirty();
    c.DrawPoint({10, 10});
    c.FinishPainting();
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) {
            // The brush size acts as a radius. Pixels between 4.5 and 5.5 from the centre form the
            // soft edge, and their exact value is left open.
            const float d = std::hypot(x - 10.f, y - 10.f);
            const uint32_t p = Px(c.Result(), x, y);
            if (d <= 4.5f) {
                EXPECT_EQ(p, 0xFF0000FFu) << x << "," << y;
            } else if (d >= 5.5f) {
                EXPECT_EQ(p, kWhite) << x << "," << y;
            }
        }
    // The maximum is exclusive: 10 - 5 = 5, and 10 + 5 + 1 = 16.
    EXPECT_EQ(c.DirtyRect(), (PixelRect{5, 5, 16, 16}));
    EXPECT_EQ(c.HistoryCount(), 1);
}

TEST(PaintCanvas, StampsAreClippedAtThePictureEdge) {
    PaintCanvas c = WhiteCanvas(8, 8);
    c.Brush().size = 4;
    // The centre is off the picture, but pixel (0, 0) is only 2.83 away, well inside the radius of
    // 4.
    c.DrawPoint({-2, -2});
    EXPECT_EQ(Px(c.Result(), 0, 0), 0xFF0000FFu);
    EXPECT_EQ(Px(c.Result(), 7, 7), kWhite);
    c.ClearDirty();
    c.DrawPoint({100, -50});
    // A NaN coordinate has no pixel, and converting it to an integer would be undefined, so the
    // point must be dropped like the far one before it.
    c.DrawPoint({NAN, 3});
    c.FinishPainting();
    EXPECT_TRUE(c.DirtyRect().Empty());
}

TEST(PaintCanvas, MaskConfinesPaintDisplayAndTheVisitedPixels) {
    PaintCanvas c = WhiteCanvas(20, 20);
    c.SetMask(LeftColumnsMask(20, 20, 8));
    c.Brush().size = 30;
    c.DrawPoint({10, 10});
    c.FinishPainting();
    // The brush reaches all 400 pixels; a count of at most 160 shows that those outside the mask
    // are not even visited.
    EXPECT_LE(c.TouchedPixels(), 8u * 20u);
    Image shown;
    // Outside the mask the display is fully transparent, while the result below it keeps its
    // white.
    c.ComposeDisplay(PixelRect::FromSize(20, 20), shown);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            EXPECT_EQ(Px(c.Result(), x, y), x < 8 ? 0xFF0000FFu : kWhite);
            EXPECT_EQ(Px(shown, x, y), x < 8 ? 0xFF0000FFu : 0u);
        }
    EXPECT_EQ(c.DirtyRect().xMax, 20);  // a new mask changes what shows everywhere
    c.ClearDirty();
    c.DrawPoint({2, 2});
    EXPECT_LE(c.DirtyRect().xMax, 8);
}

TEST(PaintCanvas, OverlappingStampsBuildUpOnlyInAdditiveMode) {
    struct Case {
        PaintMode mode;
        bool darkerThanOneStamp;
    };
    for (const Case& k : {Case{PaintMode::Default, false}, Case{PaintMode::Additive, true}}) {
        PaintCanvas one = WhiteCanvas(9, 9, Color(0, 0, 0, 0.5f));
        PaintCanvas two = WhiteCanvas(9, 9, Color(0, 0, 0, 0.5f));
        one.SetMode(k.mode);
        two.SetMode(k.mode);
        one.Brush().size = two.Brush().size = 3;
        one.DrawPoint({4, 4});
        one.FinishPainting();
        two.DrawPoint({4, 4});
        two.DrawPoint({4.4f, 4});
        // Both stamps of `two` belong to one stroke, since it ends only here. They lie 0.4 apart
        // and each covers (4, 4) fully, so Default must give the value of a single stamp and
        // Additive a darker one.
        two.FinishPainting();
        const int a = one.Result().At(4, 4)[0], b = two.Result().At(4, 4)[0];
        // Black at half alpha over white: 255 * 0.5, cut to 127.
        EXPECT_EQ(a, 127);
        if (k.darkerThanOneStamp)
            EXPECT_LT(b, a);
        else
            EXPECT_EQ(b, a);
    }
}

// The shortcut for a growing stamp at one point must give the very pixels a full restamp gives.
TEST(PaintCanvas, GrowingStampsAtOnePointMatchFullRestampsWhileVisitingLess) {
    for (PaintMode mode : {PaintMode::Default, PaintMode::Additive}) {
        for (bool masked : {false, true}) {
            // Both canvases get the same stamps. `full` alone has its mask set again before each
            // one, which costs it the shortcut and makes it the yardstick.
            PaintCanvas fast = WhiteCanvas(64, 48), full = WhiteCanvas(64, 48);
            std::shared_ptr<const MaskShape> mask;
            if (masked) mask = LeftColumnsMask(64, 48, 40);
            fast.SetMask(mask);
            full.SetMask(mask);
            fast.SetMode(mode);
            full.SetMode(mode);
            auto step = [&](PaintCanvas& c, float size, Color colour, bool finish) {
                if (&c == &full) c.SetMask(mask);  // forgets what the last stamp left behind
                c.Brush().size = size;
                c.Brush().color = colour;
                c.DrawPoint({20, 21});
                if (finish) c.FinishPainting();
            };
            const Color fill(0.2f, 0.6f, 1, 1), glow(1, 1, 0, 0.4f);
            for (float size = 0.7f; size < 40; size += 3.3f)
                for (PaintCanvas* c : {&fast, &full}) {
                    step(*c, size, fill, true);
                    // Never larger than the fill stamp just before it, so the next, larger fill
                    // still has to cover it exactly as a full restamp would.
                    step(*c, std::min(size, 6.f), glow, true);  // a gradient stamp in between
                }
            // A stroke that goes on after a shortcut stamp.
            for (PaintCanvas* c : {&fast, &full}) {
                // Left unfinished, so the smaller stamp that follows in another colour joins the
                // same stroke.
                step(*c, 45, fill, false);
                step(*c, 10, glow, true);
            }
            EXPECT_EQ(fast.Result().pixels, full.Result().pixels) << int(mode) << masked;
            EXPECT_LT(fast.TouchedPixels() * 2, full.TouchedPixels()) << int(mode) << masked;
        }
    }
}

TEST(PaintCanvas, BrushTextureGivesTheShapeAndTurnsWithRotation) {
    auto tex = std::make_shared<Image>(8, 8, 0);
    // Only alpha is set and the colour bytes stay 0, yet red is expected below: the texture gives
    // the coverage, the brush gives the colour.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) tex->At(x, y)[3] = 255;  // left half opaque
    struct Case {
        float rotation;
        int px, py;  // painted
        int qx, qy;  // untouched
    };
    // The probes sit 6 pixels either side of the centre at 16. A turn of 90 is counter-clockwise,
    // so the opaque left half ends up at the bottom, at y 10, as rows count upwards.
    for (const Case& k : {Case{0, 10, 16, 22, 16}, Case{180, 22, 16, 10, 16}, Case{90, 16, 10, 16, 22}}) {
        PaintCanvas c = WhiteCanvas(33, 33);
        c.Brush().texture = tex;
        c.Brush().size = 8;
        c.Brush().rotation = k.rotation;
        c.DrawPoint({16, 16});
        c.FinishPainting();
        EXPECT_EQ(Px(c.Result(), k.px, k.py), 0xFF0000FFu) << k.rotation;
        EXPECT_EQ(Px(c.Result(), k.qx, k.qy), kWhite) << k.rotation;
    }
}

TEST(PaintCanvas, PatternTexelTimesBrushColourTiledByScale) {
    auto pattern = std::make_shared<Image>(2, 1, 0);
    std::memcpy(pattern->At(0, 0), "\xFF\x00\x00\xFF", 4);  // red
    std::memcpy(pattern->At(1, 0), "\x00\x00\xFF\xFF", 4);  // blue
    struct Case {
        float scale;
        Color brush;
        uint32_t expect[4];
    };
    // At scale 1 the two texels stretch over the four pixels, two each; at scale 2 the pattern
    // repeats and each texel takes one pixel. In the last case yellow times blue leaves no colour
    // at all, which gives opaque black.
    const Case cases[] = {
        {1, Color(1, 1, 1, 1), {0xFF0000FF, 0xFF0000FF, 0x0000FFFF, 0x0000FFFF}},
        {2, Color(1, 1, 1, 1), {0xFF0000FF, 0x0000FFFF, 0xFF0000FF, 0x0000FFFF}},
        {2, Color(1, 1, 0, 1), {0xFF0000FF, 0x000000FF, 0xFF0000FF, 0x000000FF}},
    };
    for (const Case& k : cases) {
        PaintCanvas c = WhiteCanvas(4, 1, k.brush);
        c.Tool().settings = {true, pattern, {k.scale, 1}};
        c.Brush().size = 10;
        c.DrawPoint({2, 0});
        c.FinishPainting();
        for (int x = 0; x < 4; ++x) EXPECT_EQ(Px(c.Result(), x, 0), k.expect[x]) << k.scale << " x" << x;
    }
}

TEST(PaintCanvas, EraserAndFillAllKeepToTheMask) {
    PaintCanvas c = WhiteCanvas(10, 4);
    c.SetMask(LeftColumnsMask(10, 4, 5));
    c.FillAll(Color(0, 1, 0, 1));
    EXPECT_EQ(Px(c.Result(), 4, 3), 0x00FF00FFu);
    EXPECT_EQ(Px(c.Result(), 5, 3), kWhite);
    c.Tool().type = PaintToolType::Eraser;
    // Large enough to reach the whole picture, so only the mask can keep the right-hand side from
    // being erased.
    c.Brush().size = 20;
    c.DrawPoint({5, 2});
    c.FinishPainting();
    EXPECT_EQ(c.Result().At(0, 0)[3], 0);
    EXPECT_EQ(Px(c.Result(), 9, 0), kWhite);
    // The fill counts as one entry and the eraser stroke as another. With history switched off the
    // next fill adds none.
    EXPECT_EQ(c.HistoryCount(), 2);
    c.SetHistoryEnabled(false);
    c.FillAll(Color::White());
    EXPECT_EQ(c.HistoryCount(), 2);
}

TEST(PaintCanvas, MaskOfAnotherSizeIsReportedAndHidesEverything) {
    std::vector<std::string> errors;
    const int id = LogSink::AddListener([&](LogLevel l, const std::string& m) {
        if (l == LogLevel::Error) errors.push_back(m);
    });
    PaintCanvas c = WhiteCanvas(10, 10);
    c.SetMask(LeftColumnsMask(12, 10, 5));
    c.Brush().size = 20;
    c.DrawPoint({5, 5});
    c.FinishPainting();
    Image shown;
    c.ComposeDisplay(PixelRect::FromSize(10, 10), shown);
    // The listener holds a reference to `errors`, so it must be gone before that vector is
    // destroyed.
    LogSink::RemoveListener(id);
    // The bad mask is reported once, although painting and composing went on with it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("12x10"), std::string::npos);
    EXPECT_EQ(Px(c.Result(), 1, 1), kWhite);
    EXPECT_EQ(Px(shown, 1, 1), 0u);
}

TEST(PaintCanvas, InitRestartsFromTheSourceAndNothingPaintsBeforeIt) {
    PaintCanvas c;
    c.SetPixelsPerUnit(1);
    c.Brush().size = 3;
    // With no picture yet there is nothing to paint on, so the point must be ignored.
    c.DrawPoint({1, 1});
    EXPECT_FALSE(c.IsInitialized());
    c.Init(Image(6, 6, 0x102030FF));
    c.DrawPoint({2, 2});
    // Comes in the middle of a stroke, as FinishPainting was not called; the unfinished stroke
    // must leave neither pixels nor a history entry.
    c.Init(Image(6, 6, 0x102030FF));
    EXPECT_TRUE(c.IsInitialized());
    EXPECT_EQ(Px(c.Result(), 2, 2), 0x102030FFu);
    EXPECT_EQ(c.HistoryCount(), 0);
    EXPECT_EQ(c.DirtyRect(), PixelRect::FromSize(6, 6));
}

}  // namespace

TEST(PaintCanvas, PaintingOntoAPictureItDoesNotOwnMatchesPaintingACopyAndHoldsOnlyTheMasksCoverage) {
    // A mask off the picture's corner, with a half-transparent run, so the coverage's own
    // origin and the stroke's build-up both matter.
    std::vector<MaskShape::Run> runs;
    // Rows 20 to 43 and columns 30 to 51, with row 30 at half coverage.
    for (int y = 20; y < 44; ++y) runs.push_back({y, 30, 52, uint8_t(y == 30 ? 128 : 255)});
    const auto mask = std::make_shared<MaskShape>(MaskShape::FromRuns(64, 48, runs));
    Image picture(64, 48, 0x336699FF);
    // Taken before any painting, because `onto` writes straight into `picture`.
    const Image original = picture;
    // `free` has no mask: where the mask is opaque the others must paint just as it does.
    PaintCanvas own, onto, free;
    for (PaintCanvas* c : {&own, &onto, &free}) {
        c->SetPixelsPerUnit(1);
        if (c != &free) c->SetMask(mask);
        c->Brush().color = Color(1, 0.5f, 0, 0.6f);  // translucent: overlaps must not build up
    }
    // All three canvases are set up before the first stroke, so they start from the same pixels.
    own.Init(picture);
    free.Init(picture);
    onto.InitOnto(picture);
    for (int stroke = 0; stroke < 2; ++stroke) {
        for (PaintCanvas* c : {&own, &onto, &free}) {
            c->Brush().size = 6.f + 5.f * stroke;
            // Points 3 apart with a radius of 6, then 11, overlap heavily, and the line begins and
            // ends outside the mask.
            for (float x = 24; x <= 56; x += 3) c->DrawPoint({x, 28.f + 4 * stroke});
            c->FinishPainting();
        }
    }
    // Compares addresses: the result must be the caller's picture itself, not an equal copy.
    EXPECT_EQ(&onto.Result(), &picture);
    EXPECT_EQ(own.Result().pixels, picture.pixels);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool inside = y >= 20 && y < 44 && x >= 30 && x < 52;
            if (!inside) {
                ASSERT_EQ(Px(picture, x, y), Px(original, x, y)) << x << "," << y;
            } else if (y != 30) {
                // Row 30 is left out because its half coverage makes it differ from the unmasked
                // canvas; there the comparison of `own` with `picture` does the checking.
                ASSERT_EQ(Px(picture, x, y), Px(free.Result(), x, y)) << x << "," << y;
            }
        }
    // Guards against an empty success, as the comparisons above would also hold if nothing had
    // been painted.
    EXPECT_NE(Px(picture, 40, 28), 0x336699FFu);
    // 22 * 24 = 528, so `onto` may hold at most one byte for each pixel of the mask's box, while
    // `own` needs at least the size of the picture.
    const size_t maskBox = size_t(mask->Bounds().Width()) * mask->Bounds().Height();
    EXPECT_LE(onto.MemoryBytes(), maskBox);
    EXPECT_GE(own.MemoryBytes(), picture.pixels.size());
}
