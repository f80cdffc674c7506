#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "support/Harness.h"
#include "support/RenderProbe.h"

namespace {
LineRenderer* MakeLine(std::vector<Vector3> points, float width, Color color) {
    auto* line = SceneObject::Create("Line")->AddComponent<LineRenderer>();
    line->positions = std::move(points);
    line->SetWidth(width);
    line->SetColor(color);
    return line;
}
constexpr uint32_t kGreen = 0x00FF00FF, kBlack = 0x000000FF;
}  // namespace

TEST(LineRenderer, CoversItsPathAtItsWidthAndNothingElse) {
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    Harness h;
    RenderProbe::MakeCamera();
    // An L: along the x axis, then up; 0.6 units wide.
    MakeLine({{-2, 0, 0}, {1, 0, 0}, {1, 2, 0}}, 0.6f, Color::Hex(0x00FF00));
    Image frame = RenderProbe::RenderNow();
    struct Probe {
        Vector3 at;
        uint32_t expected;
        const char* what;
    };
    const Probe probes[] = {
        {{-1.5f, 0, 0}, kGreen, "on the first segment"},
        {{-1.5f, 0.2f, 0}, kGreen, "inside its width"},
        {{-1.5f, 0.45f, 0}, kBlack, "beyond half its width"},
        {{1, 1, 0}, kGreen, "on the second segment"},
        {{1.25f, -0.25f, 0}, kGreen, "the mitred outer corner"},
        {{-2.3f, 0, 0}, kBlack, "past the start: no cap"},
        {{1, 2.3f, 0}, kBlack, "past the end: no cap"},
        {{0, 1, 0}, kBlack, "inside the corner"},
    };
    for (const Probe& p : probes) EXPECT_EQ(Hex(PixelAtWorld(frame, p.at)), Hex(p.expected)) << p.what;
}

TEST(LineRenderer, LocalSpaceCapsGradientsAndRuntimeEdits) {
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    Harness h;
    RenderProbe::MakeCamera();
    LineRenderer* line = MakeLine({{-2, 0, 0}, {2, 0, 0}}, 0.4f, Color::White());
    line->startColor = Color::Hex(0xFF0000);
    line->endColor = Color::Hex(0x0000FF);
    line->numCapVertices = 8;
    line->useWorldSpace = false;
    line->GetTransform()->SetPosition({0, 1.5f, 0});
    Image frame = RenderProbe::RenderNow();
    EXPECT_TRUE(Near(PixelAtWorld(frame, {-1.9f, 1.5f, 0}), 0xFF0000FF, 20)) << "starts red";
    EXPECT_TRUE(Near(PixelAtWorld(frame, {1.9f, 1.5f, 0}), 0x0000FFFF, 20)) << "ends blue";
    EXPECT_TRUE(Near(PixelAtWorld(frame, {0, 1.5f, 0}), 0x800080FF, 12)) << "purple half way";
    EXPECT_NE(PixelAtWorld(frame, {2.1f, 1.5f, 0}), kBlack) << "the round cap reaches past the end";
    EXPECT_EQ(Hex(PixelAtWorld(frame, {0, 0, 0})), Hex(kBlack)) << "local space follows the object";

    line->SetPosition(1, {2, 2, 0});  // now a diagonal in local space, up to (2, 3.5) in the world
    frame = RenderProbe::RenderNow();
    EXPECT_NE(PixelAtWorld(frame, {0, 2.5f, 0}), kBlack);
    EXPECT_EQ(Hex(PixelAtWorld(frame, {1.5f, 1.5f, 0})), Hex(kBlack));
    Bounds b = line->GetBounds();
    EXPECT_NEAR(b.Min().x, -2.2f, 1e-4f);
    EXPECT_NEAR(b.Max().y, 3.7f, 1e-4f);

    // Degenerate lines draw nothing and do not break the frame.
    line->positions = {{0, 0, 0}, {0, 0, 0}};
    line->SetPositionCount(1);
    frame = RenderProbe::RenderNow();
    EXPECT_EQ(Hex(PixelAtWorld(frame, {0, 1.5f, 0})), Hex(kBlack));
}
