/*
 * Exercises the loading of sprites, atlases, materials and textures from files the tests write
 * into the harness's data directory. WritePicture and Write lay down a small PNG and JSON
 * documents, the loaders read them back, and the results are checked by pixel colour, by
 * rectangle, by pointer identity where caching matters, and by the log lines that failures leave.
 * Loads are cached, so each test clears caches before its first load. Line numbers in expected
 * messages count lines inside the JSON strings, so reflowing those strings changes them.
 */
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
    // Image row 0 is the bottom row and colours read 0xRRGGBBAA, so this fills with opaque blue
    // and the loop repaints rows 4 to 7 yellow, leaving alpha at 255.
    Image img(8, 8, 0x0000FFFFu);
    for (int y = 4; y < 8; ++y)
        for (int x = 0; x < 8; ++x) img.At(x, y)[0] = img.At(x, y)[1] = 255, img.At(x, y)[2] = 0;
    std::string file = dir + "/sheet.png";
    // EXPECT rather than ASSERT, because ASSERT returns without a value and will not compile in a
    // function that returns one.
    EXPECT_TRUE(img.SavePng(file));
    return file;
}

// Packs the sprite's lower-left pixel as 0xRRGGBBAA, so opaque yellow (255, 255, 0, 255) gives
// 0xFFFF00FF. The casts come before the shifts because a byte of 128 or more shifted left by 24
// would not fit a signed int.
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
    // Rectangles here count y from the top, while images count from the bottom: "top" lands at 8 -
    // 0 - 4 = 4 and "bottom" at 8 - 4 - 4 = 0. Sizes may be spelt width/height or w/h.
    Write(dir + "/sheet.json", R"({ "image": "sheet.png", "origin": "top-left", "sprites": [
        { "name": "top", "x": 0, "y": 0, "width": 8, "height": 4 },
        { "name": "bottom", "x": 0, "y": 4, "w": 4, "h": 4, "pivot": [0, 1], "border": [1, 1, 1, 1] },
        { "x": 0, "y": 0, "width": 1, "height": 1 },
        { "name": "outside", "x": 6, "y": 6, "width": 4, "height": 4 }
    ] })");
    RenderAssets::ClearCaches();
    auto atlas = SpriteAtlas::Load(dir + "/sheet");
    ASSERT_TRUE(atlas);
    // Names come back sorted, and the nameless and out-of-bounds entries are skipped without
    // failing the atlas.
    EXPECT_EQ(atlas->Names(), (std::vector<std::string>{"bottom", "top"}));
    EXPECT_EQ(Corner(atlas->GetSprite("top")), 0xFFFF00FFu);
    EXPECT_EQ(Corner(atlas->GetSprite("bottom")), 0x0000FFFFu);
    auto bottom = atlas->GetSprite("bottom");
    EXPECT_EQ(bottom->TextureRect(), (Rect{0, 0, 4, 4}));
    // Four pixels span 0.04 units, that is 100 pixels per unit, and the pivot [0, 1] is the
    // top-left corner, so the rectangle hangs below it from y = -0.04.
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
    // A second instance shows what copies share (the sprite) and what they do not (a material made
    // from a shader name).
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
    // 8 pixels at 4 per unit make 2 units; a pivot x of 0.5 puts the left edge at -1 and a pivot y
    // of 0 puts the bottom edge at 0.
    EXPECT_EQ(pivoted->sprite->LocalRect(), (Rect{-1, 0, 2, 2}));
    EXPECT_TRUE(h.Logged("thing.json:8"));
    EXPECT_TRUE(h.Logged("has no sprite 'tpo'"));
    EXPECT_TRUE(h.Logged("unknown shader 'Sprites/Glitter'"));
    // A bad name leaves the object in place with a null sprite; the template still instantiates.
    EXPECT_EQ(a->FindPath("Typo")->GetComponent<SpriteRenderer>()->sprite, nullptr);
}

// A picture is read for its size when content names it and decoded only when it is first drawn or
// read: a scene's art that is never shown costs nothing. A file whose picture data is damaged
// behind an intact header is found out then, with a line naming it, and reads as clear pixels.
TEST(TextureCache, DecodesAPictureWhenItIsFirstWanted) {
    Harness h;
    const std::string dir = h.DataDir();
    const std::string picture = WritePicture(dir);
    TextureCache::Clear();
    auto t = TextureCache::Load(picture);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Width(), 8);
    EXPECT_EQ(t->Height(), 8);
    EXPECT_FALSE(t->HoldsPixels()) << "not decoded before anything wants it";
    EXPECT_EQ(t->GetPixels().At(0, 7)[1], 255) << "the top row is yellow";
    EXPECT_TRUE(t->HoldsPixels()) << "read once, the copy stays for the next read";

    std::ifstream in(picture, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t data = bytes.find("IDAT") + 4;
    // When find fails it returns npos, and adding 4 wraps the unsigned value round to 3, so the
    // check compares with npos + 4 rather than npos.
    ASSERT_NE(data, std::string::npos + 4);
    // Spoils the start of the compressed data in place; the file keeps its length, so the header
    // and chunk sizes still read correctly.
    for (size_t i = data; i < data + 6 && i < bytes.size(); ++i) bytes[i] = '\xFF';  // the chunks still fit
    Write(dir + "/damaged.png", bytes);
    // There is no image header at all, so unlike the damaged file this one is refused by Load
    // itself.
    Write(dir + "/words.png", "not a picture");
    auto damaged = TextureCache::Load(dir + "/damaged.png");
    ASSERT_TRUE(damaged) << "its header is sound";
    EXPECT_FALSE(h.Logged("damaged.png"));
    const Image pixels = damaged->GetPixels();
    EXPECT_TRUE(h.Logged(dir + "/damaged.png cannot be decoded"));
    ASSERT_EQ(pixels.width, 8);
    EXPECT_EQ(pixels.At(3, 3)[3], 0) << "read as clear pixels";
    EXPECT_FALSE(TextureCache::Load(dir + "/words.png"));
    EXPECT_TRUE(h.Logged("words.png: cannot decode"));
}

// After a scene change the caches keep only what something still holds. A sprite still on
// screen keeps its whole atlas, so asking for it again gives the very object that is shown; a
// file that was missing stays missing without being reported again.
TEST(RenderAssets, ReleaseUnusedLetsGoOfWhatNothingHolds) {
    Harness h;
    const std::string dir = h.DataDir();
    const std::string picture = WritePicture(dir);
    Write(dir + "/sheet.json", R"({ "image": "sheet.png", "sprites": [
        { "name": "top", "x": 0, "y": 0, "width": 8, "height": 4 },
        { "name": "bottom", "x": 0, "y": 4, "width": 8, "height": 4 } ] })");
    Image(4, 4, 0xFF0000FFu).SavePng(dir + "/alone.png");
    RenderAssets::ClearCaches();
    TextureCache::Clear();
    // The atlas's first sprite is the one shown: the others say nothing of it.
    auto shown = RenderAssets::LoadSprite(dir + "/sheet#bottom");
    ASSERT_TRUE(shown);
    // The results of these two loads are dropped at once, so no variable of the test keeps them.
    ASSERT_TRUE(RenderAssets::LoadSprite(dir + "/sheet#top"));
    ASSERT_TRUE(RenderAssets::LoadSprite(dir + "/alone.png"));
    EXPECT_FALSE(RenderAssets::LoadSprite(dir + "/gone.png"));
    const int missingLines = h.CountLogged("gone.png");

    RenderAssets::ReleaseUnused();
    EXPECT_FALSE(TextureCache::Contains(dir + "/alone.png"));
    EXPECT_TRUE(TextureCache::Contains(picture));
    EXPECT_EQ(RenderAssets::LoadSprite(dir + "/sheet#bottom"), shown);
    EXPECT_EQ(SpriteAtlas::Load(dir + "/sheet")->GetSprite("bottom"), shown);
    EXPECT_FALSE(RenderAssets::LoadSprite(dir + "/gone.png"));
    EXPECT_EQ(h.CountLogged("gone.png"), missingLines);

    // Drops the last outside reference to the atlas, so the next release can let the sheet's
    // picture go.
    shown.reset();
    RenderAssets::ReleaseUnused();
    EXPECT_FALSE(TextureCache::Contains(picture)) << "nothing shows the atlas any more";
    auto again = RenderAssets::LoadSprite(dir + "/sheet#top");
    ASSERT_TRUE(again) << "and it loads again when a scene names it";
    EXPECT_EQ(Corner(again), 0xFFFF00FFu);
}
