#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "support/Harness.h"

namespace {
void Write(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// An 8x8 picture: bottom half blue, top half yellow (so "the top 4 rows" are yellow in a viewer).
std::string WritePicture(const std::string& dir) {
    Image img(8, 8, 0x0000FFFFu);
    for (int y = 4; y < 8; ++y)
        for (int x = 0; x < 8; ++x) img.At(x, y)[0] = img.At(x, y)[1] = 255, img.At(x, y)[2] = 0;
    std::string file = dir + "/sheet.png";
    EXPECT_TRUE(img.SavePng(file));
    return file;
}

uint32_t Corner(const std::shared_ptr<Sprite>& s) {
    Image px = s->GetPixels();
    const uint8_t* p = px.At(0, 0);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
}  // namespace

TEST(SpriteAtlas, ReadsThePipelinesDocumentWithRowsFromTheTop) {
    Harness h;
    const std::string dir = h.DataDir();
    WritePicture(dir);
    Write(dir + "/sheet.json", R"({ "image": "sheet.png", "origin": "top-left", "sprites": [
        { "name": "top", "x": 0, "y": 0, "width": 8, "height": 4 },
        { "name": "bottom", "x": 0, "y": 4, "w": 4, "h": 4, "pivot": [0, 1], "border": [1, 1, 1, 1] },
        { "x": 0, "y": 0, "width": 1, "height": 1 },
        { "name": "outside", "x": 6, "y": 6, "width": 4, "height": 4 }
    ] })");
    RenderAssets::ClearCaches();
    auto atlas = SpriteAtlas::Load(dir + "/sheet");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->Names(), (std::vector<std::string>{"bottom", "top"}));
    EXPECT_EQ(Corner(atlas->GetSprite("top")), 0xFFFF00FFu);
    EXPECT_EQ(Corner(atlas->GetSprite("bottom")), 0x0000FFFFu);
    auto bottom = atlas->GetSprite("bottom");
    EXPECT_EQ(bottom->TextureRect(), (Rect{0, 0, 4, 4}));
    EXPECT_EQ(bottom->LocalRect(), (Rect{0, -0.04f, 0.04f, 0.04f}));
    EXPECT_EQ(bottom->Border(), Vector4(1, 1, 1, 1));
    EXPECT_TRUE(h.Logged("sheet.json:4: sprite entry without a name"));
    EXPECT_TRUE(h.Logged("sheet.json:5: sprite 'outside' lies outside the 8x8 picture"));
    EXPECT_EQ(SpriteAtlas::Load(dir + "/sheet.json"), atlas) << "loaded once";
    EXPECT_EQ(RenderAssets::LoadSprite(dir + "/sheet#top"), atlas->GetSprite("top"));
}

TEST(SpriteAtlas, BrokenAtlasesAreReportedNotFatal) {
    Harness h;
    const std::string dir = h.DataDir();
    RenderAssets::ClearCaches();
    Write(dir + "/bad.json", "{ \"sprites\": [ { \"name\": \"a\", ");
    Write(dir + "/nopic.json", R"({ "image": "missing.png", "sprites": [] })");
    Write(dir + "/upside.json", R"({ "origin": "middle", "sprites": [] })");
    EXPECT_FALSE(SpriteAtlas::Load(dir + "/bad"));
    EXPECT_FALSE(SpriteAtlas::Load(dir + "/nopic"));
    EXPECT_FALSE(SpriteAtlas::Load(dir + "/upside"));
    EXPECT_FALSE(SpriteAtlas::Load(dir + "/absent"));
    EXPECT_FALSE(RenderAssets::LoadSprite(dir + "/absent#x"));
    EXPECT_TRUE(h.Logged("bad.json"));
    EXPECT_TRUE(h.Logged("its picture " + dir + "/missing.png cannot be read"));
    EXPECT_TRUE(h.Logged("origin \"middle\""));
    EXPECT_TRUE(h.Logged("absent.json: cannot open file"));
}

TEST(RenderAssets, ContentNamesSpritesAndMaterialsAndEachFileLoadsOnce) {
    Harness h;
    const std::string dir = h.DataDir();
    const std::string picture = WritePicture(dir);
    Write(
        dir + "/sheet.json",
        R"({ "image": "sheet.png", "sprites": [ { "name": "top", "x": 0, "y": 0, "width": 8, "height": 4 } ] })");
    RenderAssets::ClearCaches();
    TextureCache::Clear();
    const std::string doc = R"({ "name": "Thing", "children": [
        { "name": "Whole", "components": [ { "type": "SpriteRenderer", "sprite": ")" +
                            picture + R"(",
            "material": { "shader": "Sprites/Blur", "ints": { "_BlurIntensity": 3 }, "colors": { "_Color": "#FF8FAB" } } } ] },
        { "name": "Part", "components": [ { "type": "SpriteRenderer", "sprite": ")" +
                            dir + R"(/sheet#top",
            "material": "Sprites/AlphaMask" } ] },
        { "name": "Pivoted", "components": [ { "type": "SpriteRenderer",
            "sprite": { "texture": ")" +
                            picture + R"(", "pivot": [0.5, 0], "pixelsPerUnit": 4 } } ] },
        { "name": "Typo", "components": [ { "type": "SpriteRenderer", "sprite": ")" +
                            dir + R"(/sheet#tpo",
            "material": "Sprites/Glitter" } ] }
    ] })";
    auto t = Template::FromText(doc, "thing.json");
    SceneObject* a = Instantiate(*t);
    SceneObject* b = Instantiate(*t);
    ASSERT_TRUE(a && b);
    auto* whole = a->FindPath("Whole")->GetComponent<SpriteRenderer>();
    auto* part = a->FindPath("Part")->GetComponent<SpriteRenderer>();
    auto* pivoted = a->FindPath("Pivoted")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(whole->sprite && part->sprite && pivoted->sprite);
    EXPECT_EQ(whole->sprite->GetTexture(), part->sprite->GetTexture()) << "one picture, decoded once";
    EXPECT_EQ(TextureCache::Count(), 1u);
    EXPECT_EQ(b->FindPath("Whole")->GetComponent<SpriteRenderer>()->sprite, whole->sprite);
    EXPECT_EQ(whole->material->GetShader()->Name(), "Sprites/Blur");
    EXPECT_EQ(whole->material->GetInt("_BlurIntensity"), 3);
    EXPECT_EQ(whole->material->GetMainColor(), Color::Hex(0xFF8FAB));
    EXPECT_NE(b->FindPath("Part")->GetComponent<SpriteRenderer>()->material, part->material)
        << "a shader name makes each renderer its own material";
    EXPECT_EQ(pivoted->sprite->LocalRect(), (Rect{-1, 0, 2, 2}));
    EXPECT_TRUE(h.Logged("thing.json:8"));
    EXPECT_TRUE(h.Logged("has no sprite 'tpo'"));
    EXPECT_TRUE(h.Logged("unknown shader 'Sprites/Glitter'"));
    EXPECT_EQ(a->FindPath("Typo")->GetComponent<SpriteRenderer>()->sprite, nullptr);
}
