/*
 * Drives tap coloring and its crayon cursor through whole simulated scenes and reads back the
 * painted pixels. TapScene builds a picture from the small line drawing, lets a test adjust the
 * settings, then steps frames until the picture has loaded. A tap first shows a splash child on
 * the picture; the permanent stamp reaches the paint surface after the splash delay. With a cursor
 * in the scene, a touch first sends the crayon to the spot and the tap follows. Time moves only
 * through the harness, so the checks depend on how far each test has advanced.
 */
#include <gtest/gtest.h>

#include "MultiPartScene.h"
#include "coloring/aids/CursorController.h"
#include "coloring/tap/TapColoring.h"
#include "interaction/ScreenBoundsManager.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/input/VirtualFinger.h"

namespace {
// 64x64 white with a black line down x = 30..33 and a transparent 8x8 corner at the top left.
Image LineArt() {
    Image img(64, 64, 0xFFFFFFFF);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Only the three color bytes are cleared, so the line is black but still opaque. The
            // corner below clears all four and becomes transparent. Rows count from the bottom,
            // which is why y >= 56 is the top.
            if (x >= 30 && x <= 33) std::fill_n(img.At(x, y), 3, uint8_t(0));
            if (x < 8 && y >= 56) std::fill_n(img.At(x, y), 4, uint8_t(0));
        }
    return img;
}

struct TapScene : MultiPartScene {
    SceneObject* picture = nullptr;
    TapColoring* tap = nullptr;

    template <class Configure>
    explicit TapScene(Configure&& configure) : MultiPartScene(LineArt()) {
        picture = SceneObject::Create("Picture");
        picture->AddComponent<SpriteRenderer>()->sprite =
            Sprite::Create(Texture::FromImage(art, "tap art"), 100.f);
        // 64 pixels at 100 pixels per unit make 0.64, so the collider covers exactly the picture.
        picture->AddComponent<BoxCollider2D>()->size = {0.64f, 0.64f};
        tap = picture->AddComponent<TapColoring>();
        tap->splashTemplate = {"splash", Template::FromText(R"({ "name": "Splash",
            "components": [ { "type": "SpriteRenderer" } ] })",
                                                            "splash")};
        tap->targetBrushSize = 0.1f;  // 10 picture pixels
        tap->FillDuration = 0.2f;
        tap->splashFadeDelay = 0.5f;
        tap->splashFadeTime = 0.25f;
        tap->paintColor = Color(1, 0, 0, 1);
        // Runs after the defaults above and before the wait for loading, so a test's values win
        // and are in place while the picture loads.
        configure(*this);
        // The result is dropped here, so a load that runs out of time shows only in the checks of
        // the test.
        h.RunUntil([this] { return tap->Loaded(); }, 2);
    }
    TapScene() : TapScene([](TapScene&) {}) {}

    PaintSurface* Surface() const { return tap->paintManager.Get(); }
    // Exact match, without tolerance for blended edges: test points must lie well inside a stamp.
    // The surface has to be loaded.
    bool Red(int x, int y) const {
        const uint8_t* p = Surface()->Result().At(x, y);
        return p[0] == 255 && p[1] == 0 && p[2] == 0 && p[3] == 255;
    }
    // A splash already marked for destruction can still be among the children, so it does not
    // count.
    SceneObject* Splash() const {
        for (auto& c : picture->Children())
            if (c->Name() == "Splash" && !c->IsDestroyRequested()) return c.get();
        return nullptr;
    }
};
}  // namespace

TEST(TapColoring, ASplashGrowsAndFadesWhileTheRealStampLandsAfterTheDelayWithTheHistoryLeftOff) {
    TapScene s;
    ASSERT_TRUE(s.tap->Loaded());
    int stamps = 0;
    s.tap->OnStamp.AddListener([&] { ++stamps; });
    s.tap->Tap(s.ScreenAt(16, 16));
    SceneObject* splash = s.Splash();
    ASSERT_TRUE(splash);
    // The Ref turns false once the object is destroyed, so it can be asked after the fade, when
    // the plain pointers to the splash and its renderer must no longer be used.
    Ref<SceneObject> alive = splash;
    // Pixel 16 has its centre at 16.5; measured from the middle of the picture that is -15.5
    // pixels, or -0.155 units.
    EXPECT_NEAR(splash->GetTransform()->Position().x, (16.5f - 32) / 100.f, 1e-3f);
    auto* renderer = splash->GetComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->color.r, 1.f);
    EXPECT_EQ(renderer->color.g, 0.f);

    // 0.3 is past the fill time of 0.2, so the splash has its full size, but short of the delay of
    // 0.5, so no paint yet.
    s.h.Advance(0.3f);
    EXPECT_NEAR(splash->GetTransform()->LocalScale().x, 0.1f, 1e-4f);
    EXPECT_FALSE(s.Red(16, 16)) << "the paint waits for the splash";
    EXPECT_EQ(stamps, 0);

    // Now at 0.55, just past the delay. With a radius of 10 pixels, (24, 16) at distance 8 is
    // painted and (16, 28) at distance 12 is not.
    s.h.Advance(0.25f);
    EXPECT_TRUE(s.Red(16, 16));
    EXPECT_TRUE(s.Red(24, 16)) << "a stamp of the target radius";
    EXPECT_FALSE(s.Red(16, 28));
    EXPECT_EQ(stamps, 1);
    // Two stamps, the first with the history on, then the history stays off.
    EXPECT_EQ(s.Surface()->Canvas().HistoryCount(), 1);
    EXPECT_FALSE(s.Surface()->Canvas().HistoryEnabled());
    EXPECT_FALSE(s.Surface()->processInput);
    EXPECT_TRUE(alive);
    EXPECT_LT(renderer->color.a, 1.f) << "fading from the delay on";

    // At 0.8 the fade, which ran from 0.5 to 0.75, is over.
    s.h.Advance(0.25f);
    EXPECT_FALSE(alive) << "gone when the fade ends";
    EXPECT_EQ(s.h.Errors(), std::vector<std::string>{});
}

TEST(TapColoring, WithTheLinesKeptOnTopPaintStaysOnThePictureAndTheLinesShowAboveIt) {
    TapScene s([](TapScene& t) {
        t.tap->keepLinesOnTop = true;
        // A radius of 30 pixels reaches both the line, 19 pixels from the tap, and the transparent
        // corner, about 11 pixels away. The corner therefore stays empty because of the mask, not
        // for lack of reach.
        t.tap->targetBrushSize = 0.3f;
        t.tap->splashFadeDelay = 0;
    });
    s.tap->Tap(s.ScreenAt(12, 52));
    s.h.Step(2);
    EXPECT_TRUE(s.Red(12, 52));
    EXPECT_TRUE(s.Red(31, 52)) << "paint goes under the line, which is drawn above it";
    EXPECT_EQ(s.Surface()->Result().At(4, 60)[3], 0) << "nothing painted off the picture";
    SceneObject* lines = nullptr;
    for (auto& c : s.picture->Children())
        if (c->Name() == "Lines") lines = c.get();
    ASSERT_TRUE(lines);
    auto* r = lines->GetComponent<SpriteRenderer>();
    EXPECT_GT(r->sortingOrder, s.picture->GetComponent<SpriteRenderer>()->sortingOrder);
    // The overlay is opaque on the line and transparent elsewhere, so the paint below shows
    // through it.
    const Image shown = r->sprite->GetTexture()->GetPixels();
    EXPECT_EQ(shown.At(31, 52)[3], 255);
    EXPECT_EQ(shown.At(12, 52)[3], 0);
}

TEST(TapColoring, ThePictureIsDoneOnceAtItsLastStamp) {
    TapScene s([](TapScene& t) {
        t.tap->stampsToFinish = 2;
        t.tap->splashFadeDelay = 0;
    });
    int done = 0;
    s.tap->OnPictureDone.AddListener([&] { ++done; });
    // Taps at x = 10, 30 and 50 with two stamps needed: the count reads 0, 1, 1. The third stamp
    // still lands but must not raise the event again.
    for (int i = 0; i < 3; ++i) {
        s.tap->Tap(s.ScreenAt(10.f + 20 * i, 10));
        s.h.Step(2);
        EXPECT_EQ(done, i >= 1 ? 1 : 0) << i;
    }
}

TEST(CursorController, TheCrayonGlidesToTheTouchActsThereIgnoresTouchesOnTheWayAndGoesBackToRest) {
    TapScene s([](TapScene& t) {
        auto cursorTemplate = Template::FromText(R"({ "name": "Cursor",
            "components": [ { "type": "CursorController", "cursorGo": { "ref": "Crayon" },
                              "cursorMoveTime": 0.3, "cursorClickWaitOffset": 0.2 } ],
            "children": [ { "name": "Crayon", "position": [1, 1, 0] } ] })",
                                                 "cursor");
        Instantiate(*cursorTemplate);
        t.tap->splashFadeDelay = 0;
    });
    CursorController* cursor = CursorController::Instance();
    ASSERT_TRUE(cursor);
    SceneObject* crayon = cursor->cursorGo.Get();
    // Rest is the middle of the bottom screen edge. The template places the crayon at (1, 1), so
    // this also proves that the controller moves it there itself.
    const Vector3 rest{0, -ScreenBoundsManager::GetScreenHalfHeight(), 0};
    EXPECT_FALSE(crayon->ActiveSelf());
    EXPECT_EQ(crayon->GetTransform()->Position(), rest);

    VirtualFinger finger;
    finger.Down(s.ScreenAt(16, 16));
    s.h.Step();
    finger.Up(s.ScreenAt(16, 16));
    s.h.Step();
    EXPECT_TRUE(cursor->GetIsCursorMoving());
    EXPECT_TRUE(crayon->ActiveSelf());
    EXPECT_FALSE(s.Splash()) << "the splash waits for the crayon";
    // A second touch while the crayon glides does nothing.
    finger.Down(s.ScreenAt(48, 48));
    s.h.Step();
    finger.Up(s.ScreenAt(48, 48));
    s.h.Advance(0.3f);
    EXPECT_NEAR(crayon->GetTransform()->Position().x, (16.5f - 32) / 100.f, 1e-3f) << "arrived";

    // Arriving is not yet painting, so the test waits for the stamp itself instead of a fixed
    // time.
    ASSERT_TRUE(s.h.RunUntil([&] { return s.tap->Stamps() > 0; }, 1));
    EXPECT_FALSE(cursor->GetIsCursorMoving());
    EXPECT_FALSE(crayon->ActiveSelf());
    EXPECT_EQ(crayon->GetTransform()->Position(), rest);
    EXPECT_TRUE(s.Red(16, 16));
    // Leaves time for a stamp from the ignored second touch to turn up, had it been queued.
    s.h.Advance(1);
    EXPECT_EQ(s.tap->Stamps(), 1);
    EXPECT_FALSE(s.Red(48, 48));

    // The first cursor made is the one taps use, until it is gone.
    SceneObject* second = SceneObject::Create("Second cursor");
    second->AddComponent<CursorController>();
    EXPECT_EQ(CursorController::Instance(), cursor);
    Destroy(cursor->Owner());
    s.h.Step();
    // The second cursor still exists but does not move up into the free place.
    EXPECT_EQ(CursorController::Instance(), nullptr);
}
