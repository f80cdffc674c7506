/*
 * Checks the sizes and places that layout groups give their children, and how a ContentSizeFitter
 * makes the group follow them. Each test builds a group under the fixture's canvas, runs a frame
 * so that the layout is applied, and compares the result with sums of padding, spacing and child
 * sizes. Sizes are in canvas units while world corners are screen pixels, so the grid test
 * multiplies by the canvas scale. Changes made after the first frame get another frame before they
 * are checked.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {
// `match` 0 scales by width and 1 by height, against a 720x1280 canvas: 1200x1600 gives 1200 / 720
// or 1600 / 1280 = 1.25. `firstCellX` follows from centring. A 720 wide canvas has 680 inside the
// padding, four cells take 660, and half of the spare 20 puts the first at 20 + 10 = 30. At 960
// wide, five cells take 830 of 920, giving 20 + 45 = 65.
struct GridCase {
    const char* name;
    int width, height;
    float match;
    float scale;
    int columns, rows;
    float firstCellX;  // canvas units
};

// Ten 150x150 cells 20 apart, in a grid stretched across the top of the canvas with 20 of padding
// and centred, as tall as its rows.
class GridAtAspect : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridAtAspect, ColumnsAndCellsFollowTheScaledCanvas) {
    const GridCase& c = GetParam();
    UiFixture f(c.width, c.height);
    f.canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
    SceneObject* grid = SceneObject::CreateWith<RectTransform>("Grid", f.canvas->GetTransform());
    auto* rt = UiFixture::Rt(grid);
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 1});
    // With anchors stretched across the top, a zero width delta means the full canvas width. The
    // height is left to the fitter, and the pivot at the top makes the grid grow downwards.
    rt->SetSizeDelta({0, 0});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {150, 150};
    g->spacing = {20, 20};
    g->padding = {20, 20, 20, 20};
    g->childAlignment = TextAnchor::UpperCenter;
    grid->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    // The cells start at 10x10, so the 150 checked later can come from nothing but the grid's cell
    // size.
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 10; ++i)
        cells.push_back(
            UiFixture::Rt(UiFixture::ImageBox(grid, "Cell" + std::to_string(i), {0, 0, 10, 10}, false)));
    f.h.Step();

    EXPECT_FLOAT_EQ(f.canvas->GetComponent<Canvas>()->ScaleFactor(), c.scale);
    EXPECT_EQ(g->ColumnCount(), c.columns);
    EXPECT_EQ(g->RowCount(), c.rows);
    // Padding above and below, the rows, and the gaps between them: three rows need 40 + 450 + 40
    // = 530.
    EXPECT_NEAR(rt->Size().y, 40 + c.rows * 150 + (c.rows - 1) * 20, 1e-3);
    float canvasHeight = static_cast<float>(c.height) / c.scale;
    auto expectCell = [&](int i, float x, float yTop) {
        // Corner 0 is the lower left, 1 the upper left and 2 the upper right.
        auto corners = cells[static_cast<size_t>(i)]->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, x * c.scale, 1e-2) << "cell " << i;
        EXPECT_NEAR(corners[1].y, yTop * c.scale, 1e-2) << "cell " << i;
        EXPECT_NEAR(corners[2].x - corners[0].x, 150 * c.scale, 1e-2) << "cell " << i;
    };
    // Cells are 170 apart in both directions. The second row's top is therefore 20 + 170 = 190
    // below the canvas top, and with four columns the last cell of a row starts at 30 + 510 = 540.
    expectCell(0, c.firstCellX, canvasHeight - 20);
    expectCell(c.columns - 1, c.firstCellX + (c.columns - 1) * 170, canvasHeight - 20);
    expectCell(c.columns, c.firstCellX, canvasHeight - 190);  // first of the second row
}

INSTANTIATE_TEST_SUITE_P(
    Ui, GridAtAspect,
    ::testing::Values(GridCase{"phone_720x1280", 720, 1280, 0, 1, 4, 3, 30},
                      GridCase{"phone_1080x1920_same_layout_larger", 1080, 1920, 0, 1.5f, 4, 3, 30},
                      // Matching the width keeps four columns and shows fewer rows of the screen.
                      GridCase{"tablet_1200x1600_matching_width", 1200, 1600, 0, 1200.f / 720.f, 4, 3, 30},
                      // Matching the height makes the canvas wider: a fifth column fits.
                      GridCase{"tablet_1200x1600_matching_height", 1200, 1600, 1, 1.25f, 5, 2, 65}),
    [](const auto& info) { return std::string(info.param.name); });

// A row of three: one with a preferred width, one flexible, one fixed by its own size.
TEST(Layout, RowControlsSizesSharesTheRestAmongFlexibleChildrenAndAligns) {
    UiFixture f;
    SceneObject* row = UiFixture::Box(f.canvas, "Row", {0, 0, 600, 100});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->padding = {10, 10, 5, 5};
    h->spacing = 10;
    h->childControlWidth = true;
    h->childControlHeight = true;
    // With forced expansion off, spare width goes by flexibleWidth alone, which B has and the
    // others were not given.
    h->childForceExpandWidth = false;
    h->childForceExpandHeight = true;
    SceneObject* a = UiFixture::Box(row, "A", {0, 0, 1, 1});
    a->AddComponent<LayoutElement>()->preferredWidth = 100;
    SceneObject* b = UiFixture::Box(row, "B", {0, 0, 1, 1});
    b->AddComponent<LayoutElement>()->flexibleWidth = 1;
    // An inactive child must take neither width nor a gap; otherwise B would be narrower and C
    // would not start at 540.
    SceneObject* hidden = UiFixture::Box(row, "Hidden", {0, 0, 1, 1});
    hidden->SetActive(false);
    SceneObject* c = UiFixture::Box(row, "C", {0, 0, 1, 1});
    c->AddComponent<LayoutElement>()->preferredWidth = 50;
    f.h.Step();
    auto x = [](SceneObject* o) { return UiFixture::Rt(o)->GetWorldCorners()[0].x; };
    auto w = [](SceneObject* o) { return UiFixture::Rt(o)->Size().x; };
    EXPECT_FLOAT_EQ(x(a), 10);
    EXPECT_FLOAT_EQ(w(a), 100);
    // Left padding, A and one gap: 10 + 100 + 10. B then takes 410, which puts C at 120 + 410 + 10
    // = 540.
    EXPECT_FLOAT_EQ(x(b), 120);
    EXPECT_FLOAT_EQ(w(b), 600 - 20 - 20 - 100 - 50);  // what is left goes to the flexible one
    EXPECT_FLOAT_EQ(x(c), 540);
    EXPECT_FLOAT_EQ(UiFixture::Rt(c)->Size().y, 90);  // forced to the inner height

    // Without control, children keep their sizes and sit by the alignment inside the padding.
    h->childControlWidth = h->childControlHeight = false;
    h->childAlignment = TextAnchor::MiddleRight;
    // The sizes are set after control is switched off, as a controlling group would override them.
    for (SceneObject* o : {a, b, c}) UiFixture::Rt(o)->SetSizeDelta({40, 20});
    f.h.Step();
    // C ends at the right padding, x 590, and B sits one gap to its left. Vertically the padded
    // area is 5..95 with its centre at 50, so a 20 tall child starts at 40.
    EXPECT_FLOAT_EQ(x(c), 600 - 10 - 40);
    EXPECT_FLOAT_EQ(x(b), 600 - 10 - 40 - 10 - 40);
    EXPECT_FLOAT_EQ(UiFixture::Rt(c)->GetWorldCorners()[0].y, 40);
}

TEST(Layout, ColumnWithFitterGrowsWithItsChildrenAndShrinksWhenOneIsHidden) {
    UiFixture f;
    SceneObject* col = SceneObject::CreateWith<RectTransform>("Column", f.canvas->GetTransform());
    auto* rt = UiFixture::Rt(col);
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, 0});
    auto* v = col->AddComponent<VerticalLayoutGroup>();
    v->spacing = 8;
    // The items keep their own height of 96, while their width of 10 is replaced by the column's
    // 720.
    v->childControlHeight = false;
    v->childControlWidth = true;
    col->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    std::vector<SceneObject*> items;
    for (int i = 0; i < 5; ++i)
        items.push_back(UiFixture::Box(col, "Item" + std::to_string(i), {0, 0, 10, 96}));
    f.h.Step();
    EXPECT_FLOAT_EQ(rt->Size().y, 5 * 96 + 4 * 8);
    // Each item and its gap take 104, so the top of the fifth is 416 below the canvas top.
    EXPECT_FLOAT_EQ(UiFixture::Rt(items[4])->GetWorldCorners()[1].y, 1280 - 4 * 104);
    EXPECT_FLOAT_EQ(UiFixture::Rt(items[4])->Size().x, 720);
    // Hiding the second item removes its height and one gap: the column drops from 512 to 408, and
    // the last item moves up by 104.
    items[1]->SetActive(false);
    f.h.Step();
    EXPECT_FLOAT_EQ(rt->Size().y, 4 * 96 + 3 * 8);
    EXPECT_FLOAT_EQ(UiFixture::Rt(items[4])->GetWorldCorners()[1].y, 1280 - 3 * 104);
}
}  // namespace
