/*
 * Checks the ways pixels get into textures and back out: partial uploads from a CPU image, a
 * camera rendering into a RenderTexture, and a recorded CommandList stamping a mask. Each test
 * compares single pixels whose positions follow from the sizes chosen at its top, so changing a
 * size, a camera height or a pixels-per-unit value means working out the sample points again.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CommandList.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "support/Harness.h"
#include "support/RenderProbe.h"

TEST(Texture, DirtyRectangleUpdatesReachTheScreenAndOnlyThatRectangle) {
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    Harness h;
    RenderProbe::MakeCamera();
    Image canvas(16, 16, 0xFFFFFFFFu);
    auto texture = Texture::FromImage(canvas, "canvas");
    // Point filtering keeps neighbouring texels from blending, so the samples can be compared as
    // exact colours.
    texture->SetFilter(FilterMode::Point);
    auto* r = SceneObject::Create("Canvas")->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(texture, 4.f);  // 4x4 units, one texel = 2.5 pixels
    EXPECT_EQ(Hex(PixelAtWorld(RenderProbe::RenderNow(), {-1.5f, -1.5f, 0})), "#FFFFFFFF");

    // Paint the whole picture red on the CPU but upload only the lower-left 4x4 texels.
    Image painted(16, 16, 0xFF0000FFu);
    // The image passed in is the whole picture, not just the patch. World -1.5 falls on texel
    // (-1.5 + 2) * 4 = 2, inside the patch; 1.5 falls on texel 14, outside it.
    texture->Update(painted, {0, 0, 4, 4});
    Image frame = RenderProbe::RenderNow();
    EXPECT_EQ(Hex(PixelAtWorld(frame, {-1.5f, -1.5f, 0})), "#FF0000FF");
    EXPECT_EQ(Hex(PixelAtWorld(frame, {1.5f, 1.5f, 0})), "#FFFFFFFF");
    // Index 1 is green: 0 in red texels, 255 in white ones.
    EXPECT_EQ(texture->GetPixels().At(2, 2)[1], 0) << "the CPU copy follows";
    EXPECT_EQ(texture->GetPixels().At(8, 8)[1], 255);

    Image wrongSize(8, 8, 0);
    texture->Update(wrongSize, {0, 0, 8, 8});
    EXPECT_TRUE(h.Logged("update from a 8x8 image, but the texture is 16x16"));
    texture->Update(painted, {-10, -10, 12, 12});  // clipped to the picture, not out of bounds
    EXPECT_EQ(Hex(PixelAtWorld(RenderProbe::RenderNow(), {-1.8f, -1.8f, 0})), "#FF0000FF");
}

TEST(RenderTexture, ACameraRendersIntoItAndItReadsBack) {
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    Harness h;
    Camera* cam = RenderProbe::MakeCamera(6.4f, Color::Hex(0x0000FF));
    RenderProbe::MakeSquare("red", {0, 0, 0}, Color::Hex(0xFF0000), 2);
    auto target = RenderTexture::Create(32, 16);
    cam->targetTexture = target;
    // Renders this camera directly, so the picture goes to the target and can be read back at
    // once.
    cam->Render();
    Image img = target->ReadPixels();
    ASSERT_EQ(img.width, 32);
    ASSERT_EQ(img.height, 16);
    EXPECT_EQ(Hex(PixelAt(img, 16, 8)), "#FF0000FF");
    EXPECT_EQ(Hex(PixelAt(img, 1, 1)), "#0000FFFF");
    // 6.4 units high on 16 pixels: the 2-unit square is 5 pixels high and 5 wide (aspect 2:1).
    int red = 0;
    for (int x = 0; x < 32; ++x) red += PixelAt(img, x, 8) == 0xFF0000FFu;
    EXPECT_EQ(red, 5);
    // Its texture can be drawn like any other.
    cam->targetTexture = nullptr;
    auto* shown = SceneObject::Create("Shown")->AddComponent<SpriteRenderer>();
    // At 10 pixels per unit the 32x16 target becomes 3.2 by 1.6 units, so (-1.4, 0.7) is just
    // inside its upper-left corner and beyond the 2-unit red square.
    shown->sprite = Sprite::Create(target->GetTexture(), 10.f);
    shown->sortingOrder = 10;
    EXPECT_EQ(Hex(PixelAtWorld(RenderProbe::RenderNow(), {-1.4f, 0.7f, 0})), "#0000FFFF");
}

TEST(RenderTexture, BrushStampsAddCoverageToAOneChannelMaskWithoutErasing) {
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    Harness h;
    auto mask = RenderTexture::Create(32, 32, TextureFormat::R8, false, "trace mask");
    // A soft round stamp: full in the middle, half at the rim.
    Image stamp(8, 8, 0xFFFFFF00u);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            float dx = x - 3.5f, dy = y - 3.5f;
            // Offsets run from -3.5 to 3.5. At (1.5, 0.5) the sum is 2.5, full; at (1.5, 1.5) it
            // is 4.5, already rim.
            stamp.At(x, y)[3] = dx * dx + dy * dy < 4 ? 255 : 128;
        }
    auto brush = Material::Create("Trace/BrushStamp");
    brush->SetMainTexture(Texture::FromImage(stamp));
    auto quad = [](Mesh& m, float x, float y, float s, float alpha) {
        // Taken before the vertices are added, so the indices stay right when a mesh holds several
        // quads. The two triangles share the diagonal from base to base + 2.
        uint16_t base = static_cast<uint16_t>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {{x, y, 0}, {x + s, y, 0}, {x + s, y + s, 0}, {x, y + s, 0}});
        m.uv.insert(m.uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        m.colors.insert(m.colors.end(), 4, Color(1, 1, 1, alpha));
        m.indices.insert(m.indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2), base,
                                           uint16_t(base + 2), uint16_t(base + 3)});
    };
    Mesh strong, weak;
    quad(strong, 0, 0, 0.5f, 1.f);         // lower-left quarter, full strength
    quad(weak, 0.25f, 0.25f, 0.5f, 0.5f);  // overlapping it at half strength
    // The list only records; nothing reaches the mask until Renderer::Execute. Positions 0 to 1
    // span the mask, so a 0.5 quad covers 16 pixels and each stamp texel 2: strong fills pixels 0
    // to 15, weak 8 to 23.
    CommandList list("ObjectRenderer");
    list.SetRenderTarget(mask);
    list.ClearRenderTarget(Color::Clear());
    list.DrawMesh(strong, Matrix4x4(1.f), brush);
    list.DrawMesh(weak, Matrix4x4(1.f), brush);
    ASSERT_TRUE(Renderer::Execute(list));
    Image img = mask->ReadPixels();
    auto v = [&](int x, int y) { return static_cast<int>(img.At(x, y)[0]); };
    EXPECT_EQ(v(8, 8), 255) << "the strong stamp's centre, under the weak one's rim: not lowered";
    EXPECT_NEAR(v(1, 1), 128, 2) << "its rim";
    // Here strong gives its rim, 128, and weak its centre at half strength, 255 * 0.5, also about
    // 128. Adding them would give about 255.
    EXPECT_NEAR(v(14, 14), 128, 2) << "where both give 128 the mask keeps 128 (max, not a blend)";
    EXPECT_NEAR(v(16, 16), 128, 2) << "the weak stamp's own centre";
    EXPECT_NEAR(v(20, 20), 64, 2) << "and its rim";
    EXPECT_EQ(v(28, 28), 0) << "untouched";

    // The mask shows a figure only where stamped ("Trace/Mask", sampled 0..1 across the sprite).
    RenderProbe::MakeCamera(6.4f);
    auto shown = Material::Create("Trace/Mask");
    shown->SetTexture("_MaskTex", mask->GetTexture());
    auto* figure = RenderProbe::MakeSquare("figure", {0, 0, 0}, Color::Hex(0x00FF00), 4);
    figure->material = shown;
    Image frame = RenderProbe::RenderNow();
    // The figure spans -2 to 2, so -1 samples the mask at 0.25, pixel 8, which is full; 1.5
    // samples it at 0.875, pixel 28, which was never stamped.
    EXPECT_EQ(Hex(PixelAtWorld(frame, {-1, -1, 0})), "#00FF00FF");
    EXPECT_EQ(Hex(PixelAtWorld(frame, {1.5f, 1.5f, 0})), "#000000FF");

    list.Clear();
    list.SetRenderTarget(mask);
    list.ClearRenderTarget(Color::White());
    Renderer::Execute(list);
    EXPECT_EQ(mask->ReadPixels().At(28, 28)[0], 255) << "a fill";
}
