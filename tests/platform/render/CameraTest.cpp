#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "support/Harness.h"
#include "support/RenderProbe.h"

namespace {
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

struct Aspect {
    int width, height;
    float halfWidth;  // world units from the centre to the right edge, at orthographic size 5.76
};
}  // namespace

TEST(Camera, ScreenAndWorldAgreeAtEveryAspect) {
    const Aspect cases[] = {
        {720, 1280, 5.76f * 720 / 1280},    // the design portrait screen
        {1080, 2400, 5.76f * 1080 / 2400},  // a tall phone
        {1280, 720, 5.76f * 1280 / 720},    // landscape
        {1000, 1000, 5.76f},                // square
    };
    for (const Aspect& a : cases) {
        Harness h;
        Screen::SetSize(a.width, a.height);
        Camera* cam = RenderProbe::MakeCamera(11.52f);
        ASSERT_EQ(Camera::Main(), cam);
        SCOPED_TRACE(std::to_string(a.width) + "x" + std::to_string(a.height));
        EXPECT_NEAR(cam->Aspect(), float(a.width) / a.height, 1e-5f);
        // Corners and centre of the screen, on the plane z = 0 (10 units in front of the camera).
        ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {-a.halfWidth, -5.76f, 0}, "lower-left");
        ExpectNear(cam->ScreenToWorldPoint({float(a.width), float(a.height), 10}), {a.halfWidth, 5.76f, 0},
                   "upper-right");
        ExpectNear(cam->ScreenToWorldPoint({a.width / 2.f, a.height / 2.f, 10}), {0, 0, 0}, "centre");
        // And back, for a point off-centre.
        Vector3 world{1.25f, -2.5f, 0};
        Vector3 screen = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.z, 10.f, 1e-4f);
        ExpectNear(cam->ScreenToWorldPoint(screen), world, "round trip");
        ExpectNear(cam->ViewportToWorldPoint({1, 1, 10}), {a.halfWidth, 5.76f, 0}, "viewport corner");
        ExpectNear(cam->WorldToViewportPoint({0, 5.76f, 0}), {0.5f, 1, 10}, "viewport top");
        ExpectNear(cam->ScreenToViewportPoint({a.width / 4.f, 0, 3}), {0.25f, 0, 3}, "screen to viewport");
    }
    Screen::SetSize(720, 1280);
}

TEST(Camera, MovedCameraAndViewportRectShiftConversions) {
    Harness h;
    Screen::SetSize(720, 1280);
    Camera* cam = RenderProbe::MakeCamera(11.52f);
    cam->GetTransform()->SetPosition({3, -1, -10});
    ExpectNear(cam->ScreenToWorldPoint({360, 640, 10}), {3, -1, 0}, "centre follows the camera");
    // The right half of the screen: 360x1280 pixels showing the same height.
    cam->rect = {0.5f, 0, 0.5f, 1};
    EXPECT_NEAR(cam->Aspect(), 360.f / 1280.f, 1e-5f);
    ExpectNear(cam->ScreenToWorldPoint({540, 640, 10}), {3, -1, 0}, "centre of the viewport");
    ExpectNear(cam->ViewportToScreenPoint({0, 0, 0}), {360, 0, 0}, "viewport origin in pixels");
}

TEST(Camera, MainPrefersTheTaggedCameraAndForgetsDisabledOnes) {
    Harness h;
    SceneObject* a = SceneObject::Create("A");
    auto* first = a->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), first);  // untagged, but the only one
    Camera* tagged = RenderProbe::MakeCamera();
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->Owner()->SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}
