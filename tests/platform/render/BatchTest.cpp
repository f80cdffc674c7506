/*
 * Checks how sprites are grouped into draw calls by rendering single frames and comparing their
 * call counts with that of a frame holding nothing but a camera. The test builds a run of 300
 * squares, puts a differing sprite inside it and then takes the difference away again.
 */
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "support/Harness.h"
#include "support/RenderProbe.h"

namespace {
// DrawCalls is a running total, so one frame's share is the difference around a forced render.
uint64_t DrawCallsOfOneFrame() {
    uint64_t before = Renderer::DrawCalls();
    RenderProbe::RenderNow();
    return Renderer::DrawCalls() - before;
}
}  // namespace

TEST(Batching, SpritesSharingStateGoUpTogetherAndStateChangesSplitThem) {
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    Harness h;
    RenderProbe::MakeCamera();
    const uint64_t empty = DrawCallsOfOneFrame();  // nothing but clears
    for (int i = 0; i < 300; ++i)
        RenderProbe::MakeSquare("s", {(i % 20) * 0.3f - 3, (i / 20) * 0.3f - 2, 0}, Color(1, i / 300.f, 0),
                                0.5f);
    EXPECT_EQ(DrawCallsOfOneFrame() - empty, 1u) << "one texture, one material: one draw for all 300";

    // A second texture in the middle of the order splits the run in three.
    auto* odd = RenderProbe::MakeSquare("odd", {0, 0, 0}, Color::White(), 0.5f, "Default", 0);
    odd->sprite = Sprite::Create(Texture::FromImage(Image(4, 4, 0xFF00FFFFu)), 8.f);
    odd->GetTransform()->SetSiblingIndex(150);
    EXPECT_EQ(DrawCallsOfOneFrame() - empty, 3u);
    // So does a material of its own.
    odd->sprite = RenderProbe::WhiteSquare(0.5f);
    odd->material = Material::Create("Sprites/Default");
    EXPECT_EQ(DrawCallsOfOneFrame() - empty, 3u);
    odd->material = nullptr;
    EXPECT_EQ(DrawCallsOfOneFrame() - empty, 1u);
}
