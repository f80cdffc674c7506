#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/core/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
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

TEST(FrameSkip, AWindowRedrawsExactlyWhenSomethingOnScreenChanged) {
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    Harness h;
    RenderProbe::MakeCamera();
    SpriteRenderer* square = RenderProbe::MakeSquare("square", {0, 0, 0}, Color::White());
    auto pixels = Texture::FromImage(Image(4, 4, 0xFFFFFFFFu), "pixels");
    SpriteRenderer* painted = RenderProbe::MakeSquare("painted", {2, 0, 0}, Color::White());
    painted->sprite = Sprite::Create(pixels, {0, 0, 4, 4}, {0.5f, 0.5f}, 4.f);
    auto material = Material::Create("Sprites/Default");
    Renderer::SetSkipUnchangedFrames(true);
    struct Restore {
        ~Restore() { Renderer::SetSkipUnchangedFrames(false); }
    } restore;
    h.Step();

    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a move",
         [&] {
             square->GetTransform()->SetPosition({0.5f, 0, 0});
         }},
        {"a colour", [&] { square->color = Color::Hex(0xFF0000); }},
        {"a texture's pixels", [&] { pixels->Update(Image(4, 4, 0xFF00FFFFu)); }},
        {"a new material", [&] { square->material = material; }},
        {"a material's property", [&] { material->SetColor("_Color", Color::Hex(0x00FF00)); }},
        {"a hidden renderer", [&] { square->SetEnabled(false); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        h.Step(2);
        const uint64_t drawn = Renderer::FramesRendered();
        h.Step(3);
        EXPECT_EQ(Renderer::FramesRendered(), drawn) << "nothing changed";
        c.change();
        h.Step();
        EXPECT_EQ(Renderer::FramesRendered(), drawn + 1);
    }
    const uint64_t drawn = Renderer::FramesRendered();
    material->SetColor("_Color", Color::Hex(0x00FF00));
    h.Step();
    EXPECT_EQ(Renderer::FramesRendered(), drawn) << "setting a property to its value is no change";
    Renderer::RequestFrame();
    h.Step();
    EXPECT_EQ(Renderer::FramesRendered(), drawn + 1) << "a request draws even an unchanged frame";
}
