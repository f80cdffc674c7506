#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "support/Harness.h"
#include "support/RenderProbe.h"

namespace {
constexpr uint32_t kBlack = 0x000000FF, kRed = 0xFF0000FF, kBlue = 0x0000FFFF;

// A 2x2-unit mask whose left half is transparent: only its right half (x in 0..1) masks.
SpriteMask* MakeHalfMask(Vector3 at) {
    Image img(8, 8, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) img.At(x, y)[3] = 255;
    static auto texture = Texture::FromImage(img, "half mask");
    SceneObject* o = SceneObject::Create("Mask");
    o->GetTransform()->SetPosition(at);
    auto* m = o->AddComponent<SpriteMask>();
    m->sprite = Sprite::Create(texture, {0, 0, 8, 8}, {0.5f, 0.5f}, 4.f);
    return m;
}
}  // namespace

TEST(SpriteMask, InsideOutsideAndNone) {
    struct Case {
        SpriteMaskInteraction interaction;
        uint32_t insideMask, outsideMask, transparentPartOfMask;
    };
    const Case cases[] = {
        {SpriteMaskInteraction::None, kRed, kRed, kRed},
        {SpriteMaskInteraction::VisibleInsideMask, kRed, kBlack, kBlack},
        {SpriteMaskInteraction::VisibleOutsideMask, kBlack, kRed, kRed},
    };
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    for (const Case& c : cases) {
        Harness h;
        SCOPED_TRACE(static_cast<int>(c.interaction));
        RenderProbe::MakeCamera();
        MakeHalfMask({0, 0, 0});
        RenderProbe::MakeSquare("masked", {0, 0, 0}, Color::Hex(0xFF0000), 5)->maskInteraction =
            c.interaction;
        Image frame = RenderProbe::RenderNow();
        EXPECT_EQ(Hex(PixelAtWorld(frame, {0.5f, 0.3f, 0})), Hex(c.insideMask));
        EXPECT_EQ(Hex(PixelAtWorld(frame, {2.0f, 0.3f, 0})), Hex(c.outsideMask));
        EXPECT_EQ(Hex(PixelAtWorld(frame, {-0.5f, 0.3f, 0})), Hex(c.transparentPartOfMask));
    }
}

TEST(SpriteMask, CustomRangeAndSortingGroupsLimitWhatAMaskAffects) {
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    Harness h;
    RenderProbe::MakeCamera();
    SpriteMask* mask = MakeHalfMask({0, 0, 0});
    mask->isCustomRangeActive = true;
    mask->backSortingOrder = 0;   // exclusive
    mask->frontSortingOrder = 5;  // inclusive
    // The mask covers x 0..1, y -1..1; each square straddles its edge or lies inside it.
    auto* inRange =
        RenderProbe::MakeSquare("in range", {0.5f, 1.f, 0}, Color::Hex(0xFF0000), 1, "Default", 5);
    auto* pastFront =
        RenderProbe::MakeSquare("past front", {0.5f, -1.f, 0}, Color::Hex(0xFF0000), 1, "Default", 6);
    auto* atBack = RenderProbe::MakeSquare("at back", {0.5f, 0, 0}, Color::Hex(0x0000FF), 1, "Default", 0);
    inRange->maskInteraction = pastFront->maskInteraction = atBack->maskInteraction =
        SpriteMaskInteraction::VisibleInsideMask;
    Image frame = RenderProbe::RenderNow();
    EXPECT_EQ(Hex(PixelAtWorld(frame, {0.5f, 0.75f, 0})), Hex(kRed)) << "in range, inside the mask";
    EXPECT_EQ(Hex(PixelAtWorld(frame, {0.5f, 1.25f, 0})), Hex(kBlack)) << "in range, outside the mask";
    EXPECT_EQ(Hex(PixelAtWorld(frame, {0.5f, -0.75f, 0})), Hex(kBlack)) << "past the front: no mask at all";
    EXPECT_EQ(Hex(PixelAtWorld(frame, {0.5f, 0.1f, 0})), Hex(kBlack)) << "the back order is not in the range";

    // A mask inside a sorting group masks only that group.
    Harness h2;
    RenderProbe::MakeCamera();
    SceneObject* group = SceneObject::Create("Group");
    group->AddComponent<SortingGroup>();
    MakeHalfMask({0, 0, 0})->GetTransform()->SetParent(group->GetTransform());
    auto* member = RenderProbe::MakeSquare("member", {0, 1, 0}, Color::Hex(0xFF0000), 2);
    member->GetTransform()->SetParent(group->GetTransform());
    auto* stranger = RenderProbe::MakeSquare("stranger", {0, -1, 0}, Color::Hex(0x0000FF), 2);
    member->maskInteraction = stranger->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    frame = RenderProbe::RenderNow();
    EXPECT_EQ(Hex(PixelAtWorld(frame, {0.5f, 0.5f, 0})), Hex(kRed));
    EXPECT_EQ(Hex(PixelAtWorld(frame, {0.5f, -0.5f, 0})), Hex(kBlack))
        << "outside the group the mask is not there";
}

TEST(SpriteMask, OverlappingMasksAddUp) {
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    Harness h;
    RenderProbe::MakeCamera();
    MakeHalfMask({0, 0, 0});     // masks x 0..1
    MakeHalfMask({1.5f, 0, 0});  // masks x 1.5..2.5
    RenderProbe::MakeSquare("masked", {0, 0, 0}, Color::Hex(0xFF0000), 6)->maskInteraction =
        SpriteMaskInteraction::VisibleInsideMask;
    Image frame = RenderProbe::RenderNow();
    EXPECT_EQ(Hex(PixelAtWorld(frame, {0.5f, 0, 0})), Hex(kRed));
    EXPECT_EQ(Hex(PixelAtWorld(frame, {1.25f, 0, 0})), Hex(kBlack));
    EXPECT_EQ(Hex(PixelAtWorld(frame, {2.0f, 0, 0})), Hex(kRed));
}

// The UI toolkit's masks: immediate pushes that nest, and clip rectangles, in an overlay pass.
TEST(ImmediateMasks, NestedMasksIntersectAndClipRectsClip) {
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    Harness h;
    RenderProbe::MakeCamera();
    auto white = RenderProbe::WhiteSquare();
    auto quad = [&](Rect r, Color c) {
        DrawItem item;
        item.texture = white->GetTexture().get();
        item.space = DrawSpace::Screen;
        item.rect = r;
        item.color = c;
        return item;
    };
    int pass = Renderer::AddOverlayPass(0, [&] {
        Renderer::PushMask(quad({0, 0, 40, 64}, Color::White()));   // left 40 px
        Renderer::PushMask(quad({20, 0, 44, 64}, Color::White()));  // right 44 px: both = 20..40
        Renderer::DrawQuad(quad({0, 0, 64, 32}, Color::Hex(0xFF0000)));
        Renderer::PopMask();
        Renderer::DrawQuad(quad({0, 32, 64, 32}, Color::Hex(0x0000FF)));  // inside the first mask only
        Renderer::PopMask();
        Renderer::PushClipRect({50, 0, 14, 64});
        Renderer::DrawQuad(quad({0, 0, 64, 64}, Color::Hex(0x00FF00)));
        Renderer::PopClipRect();
    });
    Image frame = RenderProbe::RenderNow();
    Renderer::RemoveOverlayPass(pass);
    EXPECT_EQ(Hex(PixelAt(frame, 30, 10)), Hex(kRed));
    EXPECT_EQ(Hex(PixelAt(frame, 10, 10)), Hex(kBlack)) << "outside the inner mask";
    EXPECT_EQ(Hex(PixelAt(frame, 45, 10)), Hex(kBlack)) << "outside the outer mask";
    EXPECT_EQ(Hex(PixelAt(frame, 10, 50)), Hex(kBlue));
    EXPECT_EQ(Hex(PixelAt(frame, 45, 50)), Hex(kBlack));
    EXPECT_EQ(Hex(PixelAt(frame, 55, 30)), Hex(0x00FF00FF)) << "inside the clip rectangle";
    EXPECT_EQ(Hex(PixelAt(frame, 45, 30)), Hex(kBlack)) << "clipped";
}
