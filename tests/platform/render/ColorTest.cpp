#include <gtest/gtest.h>

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteGeometry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "support/Harness.h"
#include "support/RenderProbe.h"

TEST(SpriteColor, TintAndAlphaBlendOverWhatIsBehind) {
    struct Case {
        const char* name;
        uint32_t texel;  // 0xRRGGBBAA of the sprite's picture
        Color tint;
        uint32_t expected;  // over the blue background
    };
    const Case cases[] = {
        {"white tinted orange", 0xFFFFFFFF, Color::Hex(0xFF8000), 0xFF8000FF},
        {"picture colour times tint", 0xC86432FF, Color(0.5f, 1, 1), 0x646432FF},
        {"half-transparent tint", 0xFFFFFFFF, Color(1, 0, 0, 0.5f), 0x800080FF},
        {"half-transparent picture", 0xFF000080, Color::White(), 0x800080FF},
        {"invisible", 0xFFFFFFFF, Color(1, 1, 1, 0), 0x0000FFFF},
    };
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    for (const Case& c : cases) {
        Harness h;
        SCOPED_TRACE(c.name);
        RenderProbe::MakeCamera(6.4f, Color::Hex(0x0000FF));
        auto texture = Texture::FromImage(Image(4, 4, c.texel));
        auto* r = SceneObject::Create("Sprite")->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Create(texture, 2.f);  // 2 units across
        r->color = c.tint;
        EXPECT_TRUE(Near(PixelAtWorld(RenderProbe::RenderNow(), {0, 0, 0}), c.expected, 2))
            << Hex(PixelAtWorld(RenderProbe::RenderNow(), {0, 0, 0}));
    }
}

TEST(SpriteColor, FlipsMirrorAboutThePivotAndSlicedKeepsBorders) {
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    Harness h;
    RenderProbe::MakeCamera();
    // 8x8 picture: left half red, right half green; pivot at the left edge.
    Image img(8, 8, 0xFF0000FFu);
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) img.At(x, y)[0] = 0, img.At(x, y)[1] = 255;
    auto texture = Texture::FromImage(img);
    texture->SetFilter(FilterMode::Point);
    auto* r = SceneObject::Create("Flag")->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(texture, {0, 0, 8, 8}, {0, 0.5f}, 4.f);  // 2x2 units
    Image frame = RenderProbe::RenderNow();
    EXPECT_EQ(Hex(PixelAtWorld(frame, {0.5f, 0, 0})), "#FF0000FF");
    EXPECT_EQ(Hex(PixelAtWorld(frame, {1.5f, 0, 0})), "#00FF00FF");
    r->flipX = true;
    frame = RenderProbe::RenderNow();
    EXPECT_EQ(Hex(PixelAtWorld(frame, {-0.5f, 0, 0})), "#FF0000FF") << "mirrored to the left of the pivot";
    EXPECT_EQ(Hex(PixelAtWorld(frame, {-1.5f, 0, 0})), "#00FF00FF");
    EXPECT_EQ(Hex(PixelAtWorld(frame, {0.5f, 0, 0})), "#000000FF");

    // Sliced: a 2-pixel red border around a green centre, stretched to 4x2 units.
    Image frameImg(8, 8, 0xFF0000FFu);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) frameImg.At(x, y)[0] = 0, frameImg.At(x, y)[1] = 255;
    auto panel = Texture::FromImage(frameImg);
    panel->SetFilter(FilterMode::Point);
    r->flipX = false;
    r->sprite = Sprite::Create(panel, {0, 0, 8, 8}, {0.5f, 0.5f}, 4.f, {2, 2, 2, 2});
    r->drawMode = SpriteDrawMode::Sliced;
    r->size = {4, 2};
    frame = RenderProbe::RenderNow();
    EXPECT_EQ(Hex(PixelAtWorld(frame, {-1.8f, 0, 0})), "#FF0000FF") << "left border keeps its 0.5 units";
    EXPECT_EQ(Hex(PixelAtWorld(frame, {-1.3f, 0, 0})), "#00FF00FF") << "centre stretched";
    EXPECT_EQ(Hex(PixelAtWorld(frame, {1.3f, 0, 0})), "#00FF00FF");
    EXPECT_EQ(Hex(PixelAtWorld(frame, {1.8f, 0, 0})), "#FF0000FF");
    Bounds b = r->GetBounds();
    EXPECT_NEAR(b.size.x, 4.f, 1e-5f);
    EXPECT_NEAR(b.size.y, 2.f, 1e-5f);

    // Tiled: the red-green flag (2 units wide) repeats across 5 units; the last repeat is cut.
    r->sprite = Sprite::Create(texture, {0, 0, 8, 8}, {0.5f, 0.5f}, 4.f);
    r->drawMode = SpriteDrawMode::Tiled;
    r->size = {5, 2};
    frame = RenderProbe::RenderNow();
    const float left = -2.5f;
    for (float x : {0.5f, 2.5f, 4.5f})
        EXPECT_EQ(Hex(PixelAtWorld(frame, {left + x, 0, 0})), "#FF0000FF") << x;
    for (float x : {1.5f, 3.5f}) EXPECT_EQ(Hex(PixelAtWorld(frame, {left + x, 0, 0})), "#00FF00FF") << x;
    EXPECT_EQ(Hex(PixelAtWorld(frame, {left + 5.2f, 0, 0})), "#000000FF") << "nothing past its size";
}

// A frame around see-through glass leaves its centre out: the eight border pieces and nothing
// between them, so the glass costs no blending.
TEST(SpriteGeometry, ASlicedFrameWithoutItsCentreDrawsOnlyItsBorders) {
    DrawItem item;
    item.mode = SpriteDrawMode::Sliced;
    item.rect = {0, 0, 10, 6};
    item.border = {1, 1, 1, 1};
    item.uvBorder = {0.25f, 0.25f, 0.25f, 0.25f};
    EXPECT_EQ(SpriteGeometry::Count(item).vertices, 9u * 4);
    item.fillCenter = false;
    const SpriteGeometry::Counts c = SpriteGeometry::Count(item);
    ASSERT_EQ(c.vertices, 8u * 4);
    ASSERT_EQ(c.indices, 8u * 6);
    std::vector<Vertex> v(c.vertices);
    std::vector<uint32_t> idx(c.indices);
    SpriteGeometry::Write(item, false, v.data(), idx.data(), 0);
    for (uint32_t i : idx) EXPECT_LT(i, c.vertices);
    for (size_t q = 0; q < v.size(); q += 4) {
        Vector3 mid = (v[q].position + v[q + 2].position) * 0.5f;
        EXPECT_FALSE(mid.x > 1 && mid.x < 9 && mid.y > 1 && mid.y < 5)
            << "a piece over the centre at " << mid.x << "," << mid.y;
    }
}

TEST(Materials, AlphaMaskShowsTheSpriteOnlyWhereTheMaskIsOpaque) {
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    Harness h;
    RenderProbe::MakeCamera();
    // The sprite sits in the upper-right quarter of an atlas; the mask covers the sprite (0..1 across
    // it), opaque on its bottom half only. Its colour is dark so that a test of red would fail.
    Image atlas(16, 16, 0xFF0000FFu);
    auto texture = Texture::FromImage(atlas);
    Image maskImg(4, 4, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) maskImg.At(x, y)[3] = 255;
    auto mask = Texture::FromImage(maskImg);
    auto material = Material::Create("Sprites/AlphaMask");
    material->SetTexture("_MaskTex", mask);
    EXPECT_TRUE(material->HasProperty("_MaskTex"));
    EXPECT_FALSE(Material::Default()->HasProperty("_MaskTex"));
    auto* r = SceneObject::Create("Masked")->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(texture, {8, 8, 8, 8}, {0.5f, 0.5f}, 4.f);  // 2x2 units
    r->material = material;
    Image frame = RenderProbe::RenderNow();
    EXPECT_EQ(Hex(PixelAtWorld(frame, {0, -0.5f, 0})), "#FF0000FF");
    EXPECT_EQ(Hex(PixelAtWorld(frame, {0, 0.5f, 0})), "#000000FF");

    // A material of its own _MainTex (a painting surface's picture) replaces the sprite's region.
    Image paint(4, 4, 0x00FF00FFu);
    auto painted = Texture::FromImage(paint);
    r->OwnMaterial()->SetMainTexture(painted);
    frame = RenderProbe::RenderNow();
    EXPECT_EQ(Hex(PixelAtWorld(frame, {0, -0.5f, 0})), "#00FF00FF");
    EXPECT_EQ(Hex(PixelAtWorld(frame, {0, 0.5f, 0})), "#000000FF") << "the mask still applies";
    EXPECT_FALSE(material->HasTexture("_MainTex")) << "OwnMaterial copied the shared material";
}

TEST(Materials, BlurSpreadsAnEdgeByItsIntensity) {
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    Harness h;
    RenderProbe::MakeCamera();
    Image img(32, 32, 0x000000FFu);
    for (int y = 0; y < 32; ++y)
        for (int x = 16; x < 32; ++x) img.At(x, y)[0] = img.At(x, y)[1] = img.At(x, y)[2] = 255;
    auto* r = SceneObject::Create("Blurred")->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(Texture::FromImage(img), 8.f);  // 4 units: 40 pixels for 32 texels
    r->material = Material::Create("Sprites/Blur");
    auto edgeProfile = [&] {
        Image frame = RenderProbe::RenderNow();
        return std::make_pair((PixelAtWorld(frame, {-0.3f, 0, 0}) >> 24) & 255,
                              (PixelAtWorld(frame, {0.3f, 0, 0}) >> 24) & 255);
    };
    auto sharp = edgeProfile();
    EXPECT_LT(sharp.first, 10u);
    EXPECT_GT(sharp.second, 245u);
    r->material->SetInt("_BlurIntensity", 6);
    auto blurred = edgeProfile();
    EXPECT_GT(blurred.first, 40u);
    EXPECT_LT(blurred.second, 215u);
}

TEST(Materials, AShaderThatDoesNotCompileIsReportedOnceAndDrawsNothing) {
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    Harness h;
    RenderProbe::MakeCamera();
    const char* vertex =
        "#version 300 es\nlayout(location = 0) in vec3 a_position;\nuniform mat4 u_MVP;\n"
        "void main() { gl_Position = u_MVP * vec4(a_position, 1.0); }\n";
    auto broken =
        std::make_shared<Shader>("Broken", vertex, "#version 300 es\nthis is not GLSL", BlendMode::Alpha);
    auto* bad = RenderProbe::MakeSquare("bad", {-1, 0, 0}, Color::Hex(0xFF0000), 1, "Default", 1);
    bad->material = std::make_shared<Material>(broken);
    RenderProbe::MakeSquare("good", {1, 0, 0}, Color::Hex(0x00FF00), 1, "Default", 2);
    Image frame = RenderProbe::RenderNow();
    RenderProbe::RenderNow();
    EXPECT_EQ(Hex(PixelAtWorld(frame, {-1, 0, 0})), "#000000FF");
    EXPECT_EQ(Hex(PixelAtWorld(frame, {1, 0, 0})), "#00FF00FF");
    EXPECT_EQ(h.CountLogged("shader 'Broken': fragment stage does not compile"), 1);
}
