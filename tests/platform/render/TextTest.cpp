/*
 * Checks text at two levels: a TextRenderer drawn through a camera, judged by counting lit pixels
 * on either side of its anchor, and the TextCache beneath, judged by its images and measurements.
 * The cache is global, so its test clears it before counting entries.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Texture.h"
#include "support/Harness.h"
#include "support/RenderProbe.h"

namespace {
// How many pixels of a rectangle (in pixels) are lit, and their brightest red.
std::pair<int, int> Lit(const Image& img, int x0, int y0, int x1, int y1) {
    // The upper bounds x1 and y1 are excluded. Only red is looked at, and a pixel counts as lit
    // above 60 of 255, so fainter edge pixels add nothing to the count.
    int n = 0, brightest = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int r = (PixelAt(img, x, y) >> 24) & 255;
            n += r > 60;
            brightest = std::max(brightest, r);
        }
    return {n, brightest};
}
}  // namespace

TEST(Text, TheFontIsFoundAndTextRendersWhereItsAnchorSays) {
    ASSERT_FALSE(Font::Resolve("").empty()) << "Comfortaa Bold is neither in content/fonts nor installed";
    RenderProbe probe(128, 64);
    ASSERT_TRUE(probe.Ready());
    Harness h;
    RenderProbe::MakeCamera(6.4f);  // 10 px per unit
    auto* text = SceneObject::Create("Label")->AddComponent<TextRenderer>();
    text->text = "Hi";
    text->fontSize = 300;  // 3 units tall
    text->color = Color::Hex(0xFF0000);
    text->anchor = TextAnchor2D::MiddleLeft;
    Image frame = RenderProbe::RenderNow();
    // The block starts at x = 0 (pixel 64) and is centred vertically on y = 0 (pixel 32).
    auto right = Lit(frame, 64, 10, 128, 54);
    // Stops at column 62, leaving the two columns beside the anchor out of the check.
    auto left = Lit(frame, 0, 0, 62, 64);
    EXPECT_GT(right.first, 40) << "glyph pixels to the right of the anchor";
    EXPECT_GT(right.second, 240) << "solid red strokes";
    EXPECT_EQ(left.first, 0) << "nothing left of a middle-left anchor";
    Rect r = text->LocalRect();
    EXPECT_NEAR(r.x, 0.f, 1e-4f);
    // The rectangle's y is its lower edge, so adding half the height gives the centre, which must
    // lie on the anchor.
    EXPECT_NEAR(r.y + r.height / 2, 0.f, 1e-3f);
    EXPECT_GT(r.width, 1.f);

    text->text = "";
    EXPECT_EQ(Lit(RenderProbe::RenderNow(), 0, 0, 128, 64).first, 0);
}

TEST(Text, CacheRendersOnceAndWrapsAtItsWidth) {
    TextStyle style;
    style.pixelSize = 24;
    // Entries from earlier tests would spoil the count of 1 below.
    TextCache::Clear();
    TextImage a = TextCache::Get("Great job!", style);
    TextImage b = TextCache::Get("Great job!", style);
    ASSERT_TRUE(a.texture);
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_EQ(TextCache::Count(), 1u);
    const Image* px = a.texture->Pixels();
    ASSERT_TRUE(px);
    int opaque = 0;
    // Starts at byte 3 and steps by 4 to visit only the alpha of each RGBA pixel.
    for (size_t i = 3; i < px->pixels.size(); i += 4) opaque += px->pixels[i] > 128;
    EXPECT_GT(opaque, 50);
    EXPECT_EQ(px->At(0, 0)[0], 255) << "white, to be tinted by whoever draws it";

    Vector2 one = TextCache::Measure("Great job!", style);
    // At 70% of its one-line width the text no longer fits, and its single space allows one break,
    // hence two lines.
    style.wrapWidth = static_cast<int>(one.x * 0.7f);
    TextImage wrapped = TextCache::Get("Great job!", style);
    EXPECT_EQ(wrapped.lines, 2);
    EXPECT_LT(wrapped.width, one.x);
    EXPECT_GT(wrapped.height, one.y * 1.5f);
    // Compared exactly: a label's measured size has to be the size of the image the cache makes
    // for it.
    EXPECT_EQ(TextCache::MeasureLabel("", "Great job!", 24, one.x * 0.7f, 1.f),
              Vector2(wrapped.width, wrapped.height));
    EXPECT_FALSE(TextCache::Get("", style).texture);

    // An unknown font falls back to the default, once logged.
    Harness h;
    EXPECT_EQ(Font::Resolve("NoSuchFont"), Font::Resolve(""));
    Font::Resolve("NoSuchFont");
    EXPECT_EQ(h.CountLogged("font 'NoSuchFont' not found"), 1);
}
