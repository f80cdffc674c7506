#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Harness.h"
#include "support/RenderProbe.h"

namespace {
constexpr uint32_t kBlackPx = 0x000000FF, kWhitePx = 0xFFFFFFFF;

// Frames are skipped for the length of one test only: every other render test sees them all.
struct SkippingFrames {
    SkippingFrames() { Renderer::SetRenderEveryFrame(false); }
    ~SkippingFrames() { Renderer::SetRenderEveryFrame(true); }
};
}  // namespace

TEST(FrameSkip, OnlyLookedAtFramesAreDrawnAndAReadSeesTheWorldAsItIsNow) {
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    Harness h;
    RenderProbe::MakeCamera();
    SpriteRenderer* square = RenderProbe::MakeSquare("square", {-2, 0, 0}, Color::White());
    h.Step();
    SkippingFrames skipping;

    const uint64_t drawn = Renderer::FramesRendered();
    h.Step(5);
    EXPECT_EQ(Renderer::FramesRendered(), drawn) << "nobody looked at these frames";

    // A read after skipped frames draws the world as it stands, not the last drawn frame.
    square->GetTransform()->SetPosition({2, 0, 0});
    h.Step();
    Image now = Renderer::ReadScreenPixels();
    EXPECT_EQ(Hex(PixelAtWorld(now, {2, 0, 0})), Hex(kWhitePx));
    EXPECT_EQ(Hex(PixelAtWorld(now, {-2, 0, 0})), Hex(kBlackPx));
    const uint64_t afterRead = Renderer::FramesRendered();
    EXPECT_EQ(afterRead, drawn + 1);
    Renderer::ReadScreenPixels();
    EXPECT_EQ(Renderer::FramesRendered(), afterRead) << "a second read of the same frame draws nothing";

    Renderer::RequestFrame();
    h.Step(3);
    EXPECT_EQ(Renderer::FramesRendered(), afterRead + 1) << "a request draws one frame";

    const std::string shot = (std::filesystem::temp_directory_path() / "frame-skip.png").string();
    Renderer::RequestScreenshot(shot);
    h.Step();
    EXPECT_EQ(Renderer::FramesRendered(), afterRead + 2) << "a screenshot draws its frame";
    Image saved;
    ASSERT_TRUE(Image::LoadPng(shot, saved));
    EXPECT_EQ(Hex(PixelAtWorld(saved, {2, 0, 0})), Hex(kWhitePx));
    std::filesystem::remove(shot);
}
