/*
 * Checks how anchors, pivot, size delta and anchored position turn into a rectangle on the screen,
 * and how that rectangle reacts to resizing, reparenting, moving and instancing. Most tests hang
 * children on one parent of known place and size and compare their four world corners with a
 * rectangle worked out by hand. Except in the last test, where the window is resized, results are
 * read straight after a change with no frame in between. That last test also covers a canvas whose
 * units differ from pixels.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/core/Template.h"

namespace {
// A 400x200 parent whose lower-left corner is at (100, 300) on the canvas (screen pixels).
struct Parented : UiFixture {
    Parented() { parent = Box(canvas, "Parent", {100, 300, 400, 200}); }
    // `sizeDelta` is added to the span between the anchors, and `pos` is the offset of the pivot
    // from the anchor point. With equal anchors the span is zero and `sizeDelta` is simply the
    // size.
    RectTransform* Child(Vector2 amin, Vector2 amax, Vector2 pivot, Vector2 sizeDelta, Vector2 pos) {
        SceneObject* o = SceneObject::CreateWith<RectTransform>("Child", parent->GetTransform());
        auto* rt = Rt(o);
        rt->SetAnchorMin(amin);
        rt->SetAnchorMax(amax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(sizeDelta);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    SceneObject* parent = nullptr;
};

// Corners run clockwise from the lower left, the order GetWorldCorners returns. `screen` is x, y,
// width and height in pixels; z is not compared.
void ExpectCorners(const RectTransform* rt, Rect screen) {
    auto c = rt->GetWorldCorners();
    Vector3 want[4] = {{screen.xMin(), screen.yMin(), 0},
                       {screen.xMin(), screen.yMax(), 0},
                       {screen.xMax(), screen.yMax(), 0},
                       {screen.xMax(), screen.yMin(), 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(c[i].x, want[i].x, 1e-3) << "corner " << i;
        EXPECT_NEAR(c[i].y, want[i].y, 1e-3) << "corner " << i;
    }
}

// `screen` can be worked out from the parent's x 100..500 and y 300..500. For the top right row,
// the anchor (500, 500) plus (-10, -20) puts the pivot at (490, 480); taking off the size 100x50
// gives the corner (390, 430). For the margin row, the size is 400 - 20 by 200 - 40, centred on
// (300, 400), so it starts at (110, 320).
struct AnchorCase {
    const char* name;
    Vector2 amin, amax, pivot, sizeDelta, pos;
    Rect screen;  // the child's corners on the canvas
};

class Anchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(Anchors, CornersFollowAnchorsPivotAndSize) {
    const AnchorCase& c = GetParam();
    Parented f;
    RectTransform* rt = f.Child(c.amin, c.amax, c.pivot, c.sizeDelta, c.pos);
    ExpectCorners(rt, c.screen);
    EXPECT_FLOAT_EQ(rt->GetRect().width, c.screen.width);
    // GetRect is in the child's own space with the pivot as origin: a centred pivot on a width of
    // 100 gives x = -50.
    EXPECT_FLOAT_EQ(rt->GetRect().x, -c.pivot.x * c.screen.width);
}

INSTANTIATE_TEST_SUITE_P(
    Ui, Anchors,
    ::testing::Values(
        AnchorCase{
            "centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {250, 375, 100, 50}},
        AnchorCase{"top right corner, pivot at its own top right",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {100, 50},
                   {-10, -20},
                   {390, 430, 100, 50}},
        AnchorCase{"stretched over the parent with a margin",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {-20, -40},
                   {0, 0},
                   {110, 320, 380, 160}},
        AnchorCase{"stretched across the top, 60 high",
                   {0, 1},
                   {1, 1},
                   {0.5f, 1},
                   {0, 60},
                   {0, 0},
                   {100, 440, 400, 60}},
        AnchorCase{"a split anchor: the right half",
                   {0.5f, 0},
                   {1, 1},
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {300, 300, 200, 200}}),
    [](const auto& info) {
        // Test names may hold letters, digits and underscores only, so the other characters are
        // replaced. Two names that differ just in punctuation would clash.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(RectTransform, OffsetsAndSizeWithCurrentAnchorsKeepTheOtherEdges) {
    Parented f;
    RectTransform* rt = f.Child({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rt->SetOffsetMin({10, 20});    // left and bottom inset
    rt->SetOffsetMax({-30, -40});  // right and top inset
    // The parent spans 100..500 by 300..500, so the insets leave x 110..470 and y 320..460.
    // Setting the second offset must not disturb the first.
    ExpectCorners(rt, {110, 320, 360, 140});
    EXPECT_EQ(rt->OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->OffsetMax(), Vector2(-30, -40));
    // Stretched anchors: the size asked for is the full width, whatever the parent adds.
    RectTransform* bar = f.Child({0, 0}, {1, 0}, {0, 0}, {0, 30}, {0, 0});
    // The anchors already span the parent's 400, so a width of 150 needs a size delta of 150 - 400
    // = -250.
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
    EXPECT_FLOAT_EQ(bar->Size().x, 150);
    EXPECT_FLOAT_EQ(bar->SizeDelta().x, -250);
}

TEST(RectTransform, AParentResizeMovesAnchoredChildrenAndStretchesStretchedOnes) {
    Parented f;
    RectTransform* corner = f.Child({1, 1}, {1, 1}, {1, 1}, {50, 50}, {0, 0});
    RectTransform* fill = f.Child({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* grandChild = nullptr;
    {
        // A second level, anchored to the lower right of `fill`, shows that a resize also reaches
        // children of stretched children.
        SceneObject* g = SceneObject::CreateWith<RectTransform>("G", fill->Owner()->GetTransform());
        grandChild = UiFixture::Rt(g);
        grandChild->SetAnchorMin({1, 0});
        grandChild->SetAnchorMax({1, 0});
        grandChild->SetPivot({1, 0});
        grandChild->SetSizeDelta({10, 10});
    }
    // The parent's lower-left corner stays at (100, 300), so its upper right moves from (500, 500)
    // to (700, 600). The corner child follows it to (650, 550), and the grandchild ends at x 700 -
    // 10 = 690.
    UiFixture::Rt(f.parent)->SetSizeDelta({600, 300});
    ExpectCorners(corner, {650, 550, 50, 50});
    ExpectCorners(fill, {100, 300, 600, 300});
    ExpectCorners(grandChild, {690, 300, 10, 10});
}

TEST(RectTransform, ReparentingKeepsTheAnchoredPlaceOrTheWorldPlaceAsAsked) {
    Parented f;
    RectTransform* rt = f.Child({0, 0}, {0, 0}, {0, 0}, {40, 40}, {10, 10});
    SceneObject* other = UiFixture::Box(f.canvas, "Other", {500, 700, 100, 100});
    // Passing false keeps the anchored position, so the child jumps on the screen to 10 right of
    // and above the new parent's corner.
    rt->SetParent(other->GetTransform(), false);
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(10, 10));
    ExpectCorners(rt, {510, 710, 40, 40});
    // Passing true keeps the place on the screen and recomputes the anchored position instead: 510
    // - 100 and 710 - 300 are both 410.
    rt->SetParent(f.parent->GetTransform(), true);
    ExpectCorners(rt, {510, 710, 40, 40});
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(410, 410));
}

TEST(RectTransform, MovingTheTransformMovesTheAnchoredPosition) {
    Parented f;
    RectTransform* rt = f.Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}, {0, 0});
    rt->SetPosition({320, 420, 0});  // 20 right of and 20 above the parent's centre
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(20, 20));
    // ... and it stays put relative to its anchors when the parent is resized.
    UiFixture::Rt(f.parent)->SetSizeDelta({200, 200});
    // The parent is now 200 wide from x 100, so its centre moves from 300 to 200 and the child
    // follows to 220. The height is unchanged, and so is y.
    EXPECT_NEAR(rt->Position().x, 220, 1e-3);
    EXPECT_NEAR(rt->Position().y, 420, 1e-3);
}

TEST(RectTransform, ATemplateMakesTheTransformARectangleAndInstancesKeepTheirAnchors) {
    Parented f;
    auto t = Template::FromText(R"({
        "name": "Badge",
        "components": [ { "type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
                          "pivot": [1, 0], "sizeDelta": [30, 20], "anchoredPosition": [-5, 5] },
                        { "type": "Image", "color": "#FF5A5F" } ]
    })",
                                "Badge.json");
    ASSERT_TRUE(t);
    SceneObject* a = Instantiate(*t, f.parent->GetTransform());
    ASSERT_TRUE(a);
    auto* rt = UiFixture::Rt(a);
    ASSERT_NE(rt, nullptr);
    // The anchor is the parent's lower right, (500, 300). The offset puts the pivot at (495, 305),
    // and the width of 30 extends to the left from there.
    ExpectCorners(rt, {465, 305, 30, 20});
    // Copies the live object rather than the template. The same anchors under Small start from
    // (100, 0), so the pivot lands at (95, 5) and the left edge at 65.
    SceneObject* copy = Instantiate(a, UiFixture::Box(f.canvas, "Small", {0, 0, 100, 100})->GetTransform());
    ExpectCorners(UiFixture::Rt(copy), {65, 5, 30, 20});
    EXPECT_TRUE(f.h.Errors().empty());
}

TEST(RectTransform, CanvasCoversTheScreenThroughTheScaler) {
    UiFixture f(1080, 1920);
    auto* root = UiFixture::Rt(f.canvas);
    EXPECT_FLOAT_EQ(f.canvas->GetComponent<Canvas>()->ScaleFactor(), 1.5f);
    // Size is in canvas units, 1080 / 1.5 by 1920 / 1.5, while the corners checked next are in
    // pixels.
    EXPECT_EQ(root->Size(), Vector2(720, 1280));
    ExpectCorners(root, {0, 0, 1080, 1920});
    SceneObject* box = UiFixture::Box(f.canvas, "Box", {100, 100, 100, 100});
    ExpectCorners(UiFixture::Rt(box), {150, 150, 150, 150});
    // The window is resized: the canvas follows at the next frame.
    Screen::SetSize(720, 1280);
    // The scale falls back to 1 in this frame, so the box, unchanged in canvas units, shrinks from
    // 150 to 100 pixels.
    f.h.Step();
    ExpectCorners(root, {0, 0, 720, 1280});
    ExpectCorners(UiFixture::Rt(box), {100, 100, 100, 100});
}
}  // namespace
