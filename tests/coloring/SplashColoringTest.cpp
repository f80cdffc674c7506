#include <gtest/gtest.h>

#include "MultiPartScene.h"
#include "coloring/splash/SplashColoring.h"

namespace {
// A splash picture made in code: a 64x64 picture with a frame, split by a vertical line into
// `regions` white areas (1 or 2).
Image Shapes(int regions) {
    Image img(64, 64, 0x141414FF);
    // White x and y 4..60: the shape's square is the whole picture.
    for (int y = 4; y <= 60; ++y)
        for (int x = 4; x <= 60; ++x)
            if (regions == 1 || x < 30 || x > 33) std::fill_n(img.At(x, y), 4, uint8_t(255));
    return img;
}

struct SplashScene : MultiPartScene {
    SplashColoring* splash = nullptr;
    explicit SplashScene(int regions) : MultiPartScene(Shapes(regions)) {
        auto sprite = Sprite::Create(Texture::FromImage(art, "splash"), 100.f);
        SceneObject* picture = SceneObject::Create("Splash");
        picture->AddComponent<SpriteRenderer>()->sprite = sprite;
        picture->AddComponent<BoxCollider2D>()->size = {0.64f, 0.64f};
        splash = picture->AddComponent<SplashColoring>();
        splash->SetIsBucketColoring(true);
        splash->FillDuration = 0.5f;
        splash->CurrentBrushData.BrushColor = Color::Hex(0xFF5A5F);
        h.RunUntil([this] { return splash->Loaded(); }, 5);
    }
    void Tap(float x, float y) {
        splash->PointerDown(ScreenAt(x, y));
        splash->PointerUp();
    }
};
}  // namespace

TEST(SplashColoring, ASingleShapeGetsOneSurfaceShownOverThePictureAndOneTapFillsIt) {
    SplashScene s(1);
    ASSERT_EQ(s.splash->SurfaceCount(), 1);
    EXPECT_EQ(s.splash->GetComponent<SpriteRenderer>()->layerMaterials.size(), 1u);
    s.Tap(10, 50);
    EXPECT_TRUE(s.splash->Filling());
    s.Tap(50, 10);  // during the fill: nothing more starts
    s.h.RunUntil([&] { return !s.splash->Filling(); }, 5);
    const Image& paint = s.splash->Surface(0)->Result();
    for (Vector2Int p : {Vector2Int{4, 4}, Vector2Int{60, 60}, Vector2Int{32, 32}})
        EXPECT_EQ(paint.At(p.x, p.y)[1], 0x5A);
    EXPECT_EQ(s.h.CountLogged("does not line up"), 0);
}

TEST(SplashColoring, WithTwoShapesTheFillGoesToTheOneUnderTheFingerAndEveryLayerIsShown) {
    SplashScene s(2);
    ASSERT_EQ(s.splash->SurfaceCount(), 2);
    EXPECT_EQ(s.splash->GetComponent<SpriteRenderer>()->layerMaterials.size(), 2u);
    s.Tap(50, 30);  // the right shape, region 1
    EXPECT_EQ(s.splash->LastFilledRegion(), 1);
    s.h.RunUntil([&] { return !s.splash->Filling(); }, 5);
    s.Tap(31, 30);  // the line: the first shape, as a one-region picture would
    EXPECT_EQ(s.splash->LastFilledRegion(), 0);
}
