/*
 * Drives paint surfaces the way a player would: a camera, small sprites, a virtual finger dragged
 * across them, and frames stepped by hand. Pixel positions go through the camera to screen points,
 * input turns them into strokes, and the checks read pixels back from the surface's result image.
 * A surface is ready after its first step, so the painting tests step once first. The brush and
 * input controllers are static state, reset whenever a scene is built.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/input/VirtualFinger.h"
#include "platform/paint/PaintController.h"
#include "platform/paint/PaintSurface.h"
#include "platform/paint/StrokeInputController.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "support/Harness.h"

namespace {

// A 40x20 white sprite at the origin (100 pixels per unit) under a camera that shows two units
// across the screen's height.
struct SurfaceScene {
    Harness h;
    Camera* camera = nullptr;

    SurfaceScene() {
        Screen::SetSize(720, 1280);
        // Both controllers outlive a scene. One test turns on the shared brush and another turns
        // input off; without these resets the next scene would start that way.
        PaintController::Reset();
        StrokeInputController::Reset();
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 1;
    }
    PaintSurface* Surface(const std::string& name, int order, std::shared_ptr<Material> material = nullptr) {
        SceneObject* o = SceneObject::Create(name);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Create(Texture::FromImage(Image(40, 20, 0xFFFFFFFF), name), 100.f);
        r->sortingOrder = order;
        auto* s = o->AddComponent<PaintSurface>();
        s->sourceMaterial = std::move(material);
        s->Brush().color = Color(1, 0, 0, 1);
        s->Brush().size = 0.02f;  // 2 px
        return s;
    }
    // Over the centre of pixel (x, y).
    Vector2 ScreenAt(float x, float y) const {
        // The sprite's centre lies at the origin and 100 pixels make a unit, so pixel (5, 10)
        // becomes (-0.145, 0.005) in the world.
        const Vector3 s = camera->WorldToScreenPoint({(x + 0.5f - 20) / 100.f, (y + 0.5f - 10) / 100.f, 0});
        return {s.x, s.y};
    }
    void Drag(Vector2 from, Vector2 to) {
        VirtualFinger finger;
        finger.Down(ScreenAt(from.x, from.y));
        h.Step();
        // Four stepped moves: from x 5 to 35 the finger is seen at 12.5, 20, 27.5 and 35. The gaps
        // of 7.5 pixels are wider than one stamp of the 2 pixel brush, so the stroke has to be
        // filled in between.
        for (int i = 1; i <= 4; ++i) {
            finger.Move(ScreenAt(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4));
            h.Step();
        }
        finger.Up(ScreenAt(to.x, to.y));
        h.Step();
    }
};

bool Red(const Image& img, int x, int y) {
    // White also has 255 in red, so green and blue must be checked to tell paint from the bare
    // sprite.
    const uint8_t* p = img.At(x, y);
    return p[0] == 255 && p[1] == 0 && p[2] == 0;
}

TEST(PaintSurface, StartsFromItsSpriteKeepsToTheMaterialMaskAndUploadsWhatChanged) {
    SurfaceScene scene;
    Image mask(40, 20, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) mask.At(x, y)[3] = 255;
    auto material = Material::Create("Sprites/AlphaMask");
    material->SetTexture("_MaskTex", Texture::FromImage(mask, "mask"));
    PaintSurface* s = scene.Surface("Board", 0, material);
    EXPECT_FALSE(s->IsInitialized());
    scene.h.Step();
    ASSERT_TRUE(s->IsInitialized());
    EXPECT_EQ(s->TargetRenderer()->material, material);
    EXPECT_EQ(material->MainTexture(), s->ResultTexture());
    // 50 pixels from the centre reach past the corners, so whatever stays white was held back by
    // the mask, whose right half has alpha 0.
    s->Brush().size = 0.5f;
    s->Canvas().DrawPoint({20, 10});
    s->Canvas().FinishPainting();
    EXPECT_TRUE(Red(s->Result(), 5, 5));
    EXPECT_FALSE(Red(s->Result(), 25, 5));
    EXPECT_FALSE(Red(s->ResultTexture()->GetPixels(), 5, 5));  // not uploaded before the frame ends
    scene.h.Step();
    EXPECT_EQ(s->ResultTexture()->GetPixels().pixels, s->Result().pixels);
}

TEST(PaintSurface, FingerStrokesPaintAlongTheirPathOnlyWhereInputIsOn) {
    struct Case {
        const char* name;
        bool surfaceInput, controller;
        bool painted;
    };
    for (const Case& c : {Case{"input on", true, true, true}, Case{"surface input off", false, true, false},
                          Case{"controller off", true, false, false}}) {
        SurfaceScene scene;
        PaintSurface* s = scene.Surface("Board", 0);
        scene.h.Step();
        s->processInput = c.surfaceInput;
        StrokeInputController::SetEnabled(c.controller);
        scene.Drag({5, 10}, {35, 10});
        for (int x = 5; x <= 35; x += 3)
            EXPECT_EQ(Red(s->Result(), x, 10), c.painted) << c.name << " x=" << x;
        EXPECT_FALSE(Red(s->Result(), 20, 17)) << c.name;
        EXPECT_EQ(StrokeInputController::ActiveStrokes(), 0) << c.name;
        if (c.painted) {
            EXPECT_EQ(s->Canvas().HistoryCount(), 1) << c.name;
        }
    }
}

TEST(PaintSurface, SharedSettingsGiveEveryStrokeTheSharedBrush) {
    SurfaceScene scene;
    PaintSurface* s = scene.Surface("Board", 0);
    scene.h.Step();
    PaintController::Instance() = {true, Color(0, 0, 1, 1), 0.05f};
    scene.Drag({10, 10}, {30, 10});
    const uint8_t* p = s->Result().At(20, 14);  // 4 px off the path: inside 5 px, outside 2 px
    // Blue is 255 in white as well; the zero red below is what proves paint.
    EXPECT_EQ(p[2], 255);
    EXPECT_EQ(p[0], 0);
}

TEST(PaintSurface, TheTopMostSurfaceUnderTheFingerTakesTheStroke) {
    SurfaceScene scene;
    PaintSurface* below = scene.Surface("Below", 1);
    PaintSurface* above = scene.Surface("Above", 2);
    scene.h.Step();
    scene.Drag({10, 10}, {30, 10});
    EXPECT_TRUE(Red(above->Result(), 20, 10));
    EXPECT_FALSE(Red(below->Result(), 20, 10));
    // A surface with input off does not block the finger: the stroke goes to the one beneath. The
    // second drag uses another row, clear of the first.
    above->processInput = false;
    scene.Drag({10, 5}, {30, 5});
    EXPECT_TRUE(Red(below->Result(), 20, 5));
}

TEST(PaintSurface, StampAtAScreenPointLandsOnThePixelUnderIt) {
    SurfaceScene scene;
    PaintSurface* s = scene.Surface("Board", 0);
    scene.h.Step();
    s->Brush().size = 0.01f;
    s->StampAtScreen(scene.ScreenAt(7, 13));
    EXPECT_TRUE(Red(s->Result(), 7, 13));
    EXPECT_FALSE(Red(s->Result(), 9, 13));
    const auto at = s->ScreenToTexture(scene.ScreenAt(31, 2));
    ASSERT_TRUE(at);
    // Whole numbers mean pixel centres here: ScreenAt added the half pixel and the mapping takes
    // it off again.
    EXPECT_NEAR(at->x, 31, 1e-3f);
    EXPECT_NEAR(at->y, 2, 1e-3f);
}

}  // namespace

namespace {

TEST(PaintSurface, CopiesPaintThroughMaterialsOfTheirOwn) {
    SurfaceScene scene;
    PaintSurface* original = scene.Surface("Board", 0, Material::Create("Sprites/AlphaMask"));
    PaintSurface copy(*original);
    ASSERT_TRUE(copy.sourceMaterial);
    // Initialising a surface puts its texture into its source material, so two surfaces sharing
    // one would show the same picture. The copy needs its own, with the same shader.
    EXPECT_NE(copy.sourceMaterial, original->sourceMaterial);
    EXPECT_EQ(copy.sourceMaterial->GetShader(), original->sourceMaterial->GetShader());
}

}  // namespace
