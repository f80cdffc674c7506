#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UIText.h"
#include "support/RenderProbe.h"

namespace {
constexpr uint32_t kBlack = 0x000000FF, kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF;

// The screen is a tenth of the design size (72x128), so canvas units are a tenth of a pixel.
struct DrawFixture {
    DrawFixture() : probe(72, 128), ui(72, 128) { RenderProbe::MakeCamera(12.8f, Color::Black()); }
    Image Render() {
        ui.h.Step();
        return RenderProbe::RenderNow();
    }
    // The pixel under a canvas point (design units).
    static uint32_t At(const Image& frame, float x, float y) {
        return PixelAt(frame, static_cast<int>(x / 10), static_cast<int>(y / 10));
    }
    static UIImage* Fill(SceneObject* parent, const std::string& name, Rect r, Color c) {
        auto* img = UiFixture::ImageBox(parent, name, r, false)->GetComponent<UIImage>();
        img->color = c;
        return img;
    }
    RenderProbe probe;
    UiFixture ui;
};

TEST(CanvasDraw, CanvasesDrawBackToFrontAndChildrenOverParents) {
    DrawFixture f;
    ASSERT_TRUE(f.probe.Ready());
    SceneObject* panel = UiFixture::ImageBox(f.ui.canvas, "Panel", {0, 0, 400, 400}, false);
    panel->GetComponent<UIImage>()->color = Color::Hex(0xFF0000);
    DrawFixture::Fill(panel, "Child", {200, 200, 400, 400}, Color::Hex(0x0000FF));
    SceneObject* top = f.ui.MakeCanvas("Top", 3);
    DrawFixture::Fill(top, "Over", {300, 0, 200, 200}, Color::Hex(0x00FF00));
    Image frame = f.Render();
    EXPECT_EQ(Hex(DrawFixture::At(frame, 100, 100)), Hex(kRed));
    EXPECT_EQ(Hex(DrawFixture::At(frame, 300, 300)), Hex(kBlue));   // the child covers its parent
    EXPECT_EQ(Hex(DrawFixture::At(frame, 350, 100)), Hex(kGreen));  // the later canvas covers both
    EXPECT_EQ(Hex(DrawFixture::At(frame, 650, 1000)), Hex(kBlack));
}

TEST(CanvasDraw, GroupsFadeMasksClipAndFilledImagesShowTheirPart) {
    DrawFixture f;
    ASSERT_TRUE(f.probe.Ready());
    // A half-faded panel.
    SceneObject* faded = UiFixture::Box(f.ui.canvas, "Faded", {0, 1000, 200, 200});
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    DrawFixture::Fill(faded, "Inside", {0, 0, 200, 200}, Color::Hex(0xFFFFFF));
    // A viewport showing only the left 200 of a 600-wide row.
    SceneObject* view = UiFixture::Box(f.ui.canvas, "View", {0, 600, 200, 200});
    view->AddComponent<RectMask2D>();
    DrawFixture::Fill(view, "Row", {0, 0, 600, 200}, Color::Hex(0xFF0000));
    // A picture-shaped mask without its picture shown, around a green child.
    auto* maskImage = DrawFixture::Fill(f.ui.canvas, "Shape", {400, 600, 200, 200}, Color::Hex(0x0000FF));
    maskImage->Owner()->AddComponent<Mask>()->showMaskGraphic = false;
    DrawFixture::Fill(maskImage->Owner(), "Masked", {-100, 0, 400, 200}, Color::Hex(0x00FF00));
    // A bar half full from the left, and a dial a quarter full clockwise from the top.
    auto* bar = DrawFixture::Fill(f.ui.canvas, "Bar", {0, 200, 400, 200}, Color::Hex(0x0000FF));
    bar->type = ImageType::Filled;
    bar->SetFillAmount(0.5f);
    auto* dial = DrawFixture::Fill(f.ui.canvas, "Dial", {400, 200, 200, 200}, Color::Hex(0x00FF00));
    dial->type = ImageType::Filled;
    dial->fillMethod = FillMethod::Radial360;
    dial->fillOrigin = 2;
    dial->SetFillAmount(0.25f);
    Image frame = f.Render();
    EXPECT_TRUE(Near(DrawFixture::At(frame, 100, 1100), 0x7F7F7FFF, 3))
        << Hex(DrawFixture::At(frame, 100, 1100));
    EXPECT_EQ(Hex(DrawFixture::At(frame, 100, 700)), Hex(kRed));
    EXPECT_EQ(Hex(DrawFixture::At(frame, 300, 700)), Hex(kBlack));  // clipped
    EXPECT_EQ(Hex(DrawFixture::At(frame, 500, 700)), Hex(kGreen));  // inside the mask's shape
    EXPECT_EQ(Hex(DrawFixture::At(frame, 350, 700)), Hex(kBlack));  // outside it; the shape itself hidden
    EXPECT_EQ(Hex(DrawFixture::At(frame, 100, 300)), Hex(kBlue));
    EXPECT_EQ(Hex(DrawFixture::At(frame, 300, 300)), Hex(kBlack));
    EXPECT_EQ(Hex(DrawFixture::At(frame, 550, 350)), Hex(kGreen));  // upper right quarter
    EXPECT_EQ(Hex(DrawFixture::At(frame, 450, 350)), Hex(kBlack));
    EXPECT_EQ(Hex(DrawFixture::At(frame, 550, 250)), Hex(kBlack));
}

TEST(CanvasDraw, ACameraCanvasLandsWhereTheSameOverlayWouldAndTextInks) {
    DrawFixture f;
    ASSERT_TRUE(f.probe.Ready());
    auto* canvas = f.ui.canvas->GetComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = Camera::Main();
    canvas->planeDistance = 5;
    DrawFixture::Fill(f.ui.canvas, "Box", {100, 100, 200, 200}, Color::Hex(0xFF0000));
    SceneObject* label = UiFixture::Box(f.ui.canvas, "Label", {0, 800, 720, 400});
    auto* text = label->AddComponent<UIText>();
    text->SetText("HELLO");
    text->fontSize = 300;
    text->color = Color::White();
    text->alignment = TextAnchor::MiddleCenter;
    Image frame = f.Render();
    EXPECT_NEAR(UiFixture::Rt(f.ui.canvas)->Position().z, -5, 1e-4);
    EXPECT_EQ(Hex(DrawFixture::At(frame, 200, 200)), Hex(kRed));
    EXPECT_EQ(Hex(DrawFixture::At(frame, 350, 200)), Hex(kBlack));
    // Letters: white strokes with dark gaps between them, inside the label's rectangle only.
    int ink = 0, gaps = 0, outside = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 72; ++x) {
            uint32_t p = PixelAt(frame, x, y);
            bool inLabel = y >= 80 && y < 120;
            if (!inLabel)
                outside += p != kBlack && !(x >= 10 && x < 30 && y >= 10 && y < 30);
            else if (Near(p, 0xFFFFFFFF, 60))
                ++ink;
            else if (p == kBlack)
                ++gaps;
        }
    EXPECT_GT(ink, 30);
    EXPECT_GT(gaps, 30);
    EXPECT_EQ(outside, 0);
    // A tap on the camera canvas lands on the box it shows.
    UiFixture::Rt(f.ui.canvas->FindChild("Box"))->Owner()->AddComponent<PointerLog>();
    f.ui.Tap({20, 20});
    EXPECT_EQ(PointerLog::Take(), (std::vector<std::string>{"Box:Down", "Box:Up", "Box:Click"}));
}
}  // namespace
