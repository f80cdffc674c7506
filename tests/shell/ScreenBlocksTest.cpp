/*
 * Checks three small screen helpers: hiding an object on narrow screens, handing the main camera
 * to a canvas, and setting a blur strength on a material. Each test builds its objects in code,
 * and the order of setting the screen size, adding components and stepping a frame decides what is
 * being proved.
 */
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/blocks/AIOBlurEffect.h"
#include "shell/blocks/CanvasCameraSetter.h"
#include "shell/blocks/DisableByScreenAspectRatio.h"
#include "support/Harness.h"

namespace {
// Remembers the size at construction and puts it back when the test ends, even after a failed
// assertion, so later tests do not inherit it.
struct ScreenSize {
    int w = Screen::Width(), h = Screen::Height();
    ~ScreenSize() { Screen::SetSize(w, h); }
};
Camera* MainCamera() {
    SceneObject* o = SceneObject::Create("Main Camera");
    o->SetTag("MainCamera");
    return o->AddComponent<Camera>();
}
}  // namespace

TEST(DisableByScreenAspectRatio, HidesItsObjectAtOrBelowTheRatio) {
    struct Case {
        int width, height;
        bool camera;
        bool visible;
    };
    ScreenSize keep;
    // The limit is 1.5 and belongs to the hidden side: 1500/1000 is hidden, while 15001/10000 =
    // 1.5001 stays visible. 720/1280 = 0.5625 is hidden too, but without a main camera the object
    // is left alone.
    for (const Case& c : {Case{1500, 1000, true, false}, Case{15001, 10000, true, true},
                          Case{720, 1280, true, false}, Case{720, 1280, false, true}}) {
        Harness h;
        // Size and camera come before the component, since the result is read without stepping a
        // frame.
        Screen::SetSize(c.width, c.height);
        if (c.camera) MainCamera();
        SceneObject* o = SceneObject::Create("WideOnly");
        o->AddComponent<DisableByScreenAspectRatio>();
        EXPECT_EQ(o->ActiveSelf(), c.visible)
            << c.width << "x" << c.height << (c.camera ? "" : " without camera");
    }
}

TEST(CanvasCameraSetter, GivesItsCanvasTheMainCameraOnItsFirstFrameWhenAsked) {
    for (bool onStart : {true, false}) {
        Harness h;
        Camera* cam = MainCamera();
        SceneObject* o = SceneObject::CreateWith<RectTransform>("Canvas");
        auto* canvas = o->AddComponent<Canvas>();
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        auto* setter = o->AddComponent<CanvasCameraSetter>();
        // Setting the flag after adding the component still works because it is read on the first
        // frame. UpdateCamera ignores the flag.
        setter->updateCameraOnStart = onStart;
        EXPECT_EQ(canvas->worldCamera.Get(), nullptr);
        h.Step();
        EXPECT_EQ(canvas->worldCamera.Get(), onStart ? cam : nullptr);
        setter->UpdateCamera();
        EXPECT_EQ(canvas->worldCamera.Get(), cam);
    }
    Harness h;
    SceneObject::Create("NoCanvas")->AddComponent<CanvasCameraSetter>()->UpdateCamera();
    EXPECT_TRUE(h.Logged("no canvas"));
}

TEST(AIOBlurEffect, SetsTheBlurStrengthOfItsOwnMaterialOnly) {
    auto blur = Material::Create("Sprites/Default");
    AIOBlurEffect::SetBlurValue(blur, 7);
    EXPECT_EQ(blur->GetInt("_BlurIntensity"), 7);
    // The default material is shared, so it must be left untouched; reading back the fallback -1
    // shows the property was never set on it. A null material is accepted too.
    AIOBlurEffect::SetBlurValue(Material::Default(), 7);
    EXPECT_EQ(Material::Default()->GetInt("_BlurIntensity", -1), -1);
    AIOBlurEffect::SetBlurValue(nullptr, 3);
}
