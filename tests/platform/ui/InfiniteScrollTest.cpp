/*
 * Checks a scrolling list that builds cells for the visible part of a long list and reuses them as
 * it moves. The fixture configures the view, the content and the list first and then runs one
 * frame, in which the cells are built. The tests scroll or change the settings, then compare each
 * cell's index, label and place with arithmetic on the cell size. Changed settings take effect
 * through Reinitialize, and the last test covers its behaviour without a cell template.
 */
#include <gtest/gtest.h>

#include <set>

#include "UiFixture.h"
#include "platform/core/Template.h"
#include "platform/ui/InfiniteScroll.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {
// The 400x100 size here is the cell size used by the list unless a test sets `cellSize`. The Text
// component is required by the fixture's fillCell.
const char* kCell = R"({
    "name": "Cell",
    "components": [ { "type": "RectTransform", "sizeDelta": [400, 100] }, { "type": "Image" },
                    { "type": "Text" } ]
})";

// A 400x600 view at (100, 300) listing `count` cells 100 tall; each cell's label shows its index.
struct ListFixture : UiFixture {
    explicit ListFixture(int count, const char* cell = kCell) {
        SceneObject* view = ImageBox(canvas, "View", {100, 300, 400, 600}, false);
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        // Without inertia the content stops where the finger leaves it, so positions can be
        // checked right after a drag.
        scroll->inertia = false;
        content = Rt(SceneObject::CreateWith<RectTransform>("Content", view->GetTransform()));
        scroll->content = content;
        list = view->AddComponent<InfiniteScroll>();
        list->cellTemplate.address = "Cell.json";
        list->cellTemplate.templ = Template::FromText(cell, "Cell.json");
        list->totalCount = count;
        // The callback captures the fixture's address, so a ListFixture must stay where it was
        // constructed. `fills` counts the calls, which shows how many cells a rebuild filled.
        list->fillCell = [this](SceneObject* c, int i) {
            c->GetComponent<UIText>()->SetText(std::to_string(i));
            ++fills;
        };
        h.Step();
    }
    // Every cell in use sits at its index's place and shows its index; returns the indices.
    std::set<int> CheckCells() {
        std::set<int> seen;
        for (auto [i, c] : list->Cells()) {
            seen.insert(i);
            EXPECT_TRUE(c->ActiveSelf());
            EXPECT_EQ(c->GetComponent<UIText>()->GetText(), std::to_string(i));
            // Cells hang down from the content's top edge, so y is negative: index 3 belongs at
            // -300.
            EXPECT_NEAR(Rt(c)->AnchoredPosition().y, -100.f * i, 1e-3) << i;
        }
        return seen;
    }
    // The indices whose cells overlap the view.
    std::set<int> InSight() const {
        std::set<int> out;
        float top = content->AnchoredPosition().y;
        // With the content moved up by 250, the first index is floor(2.5) = 2 and the last is 8,
        // as 800 < 850. Neither end is clamped to the list, so the content must be within its
        // scroll range.
        for (int i = static_cast<int>(std::floor(top / 100)); i * 100 < top + 600; ++i) out.insert(i);
        return out;
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    InfiniteScroll* list = nullptr;
    int fills = 0;
};

// Extra cells are allowed, since the list may keep some just outside the view. std::includes needs
// sorted ranges, which std::set provides.
bool Covers(const std::set<int>& cells, const std::set<int>& wanted) {
    return std::includes(cells.begin(), cells.end(), wanted.begin(), wanted.end());
}

TEST(InfiniteScroll, BuildsOnlyTheCellsInSightAndReusesThemWhileScrolling) {
    ListFixture f(1000);
    EXPECT_FLOAT_EQ(f.content->Size().y, 100000);
    EXPECT_TRUE(Covers(f.CheckCells(), {0, 1, 2, 3, 4, 5}));
    // A 600 tall view shows six cells, or seven when the edges cut through two of them; the limit
    // leaves room for two spare ones.
    EXPECT_LE(f.list->CellCountBuilt(), 9);
    f.scroll->SetVerticalNormalizedPosition(0.5f);
    f.h.Step();
    EXPECT_TRUE(Covers(f.CheckCells(), f.InSight()));
    EXPECT_LE(f.list->CellCountBuilt(), 9);
    f.Drag({300, 400}, {300, 800}, 8);
    EXPECT_TRUE(Covers(f.CheckCells(), f.InSight()));
    // Cell 995 at the top would need an offset of 99500, but the last valid one is 100000 - 600 =
    // 99400, so 994 is the first cell shown.
    f.list->ScrollToCell(995);  // never past the end
    f.h.Step();
    EXPECT_FLOAT_EQ(f.content->AnchoredPosition().y, 100000 - 600);
    EXPECT_TRUE(Covers(f.CheckCells(), {994, 995, 996, 997, 998, 999}));
    EXPECT_LE(f.list->CellCountBuilt(), 9);
}

TEST(InfiniteScroll, ReinitializeRebuildsForANewCountFromTheStart) {
    ListFixture f(1000);
    // Scrolls away from the start first, so that the zero offset checked below proves a reset.
    f.scroll->SetVerticalNormalizedPosition(0.3f);
    f.h.Step();
    f.list->totalCount = 3;
    f.fills = 0;
    // No frame runs before the checks: the rebuild must be complete when the call returns.
    f.list->Reinitialize();
    EXPECT_FLOAT_EQ(f.content->AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(f.content->Size().y, 300);
    EXPECT_EQ(f.CheckCells(), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(f.fills, 3);
    f.list->totalCount = 0;
    f.list->Reinitialize();
    EXPECT_TRUE(f.list->Cells().empty());
}

TEST(InfiniteScroll, AHorizontalListLaysCellsLeftToRightInRows) {
    ListFixture f(40);
    f.scroll->horizontal = true;
    f.scroll->vertical = false;
    f.list->cellSize = {100, 100};
    f.list->perLine = 2;  // two rows
    f.list->spacing = 10;
    f.list->Reinitialize();
    // Forty cells in two rows make 20 columns with 19 gaps between them.
    EXPECT_FLOAT_EQ(f.content->Size().x, 20 * 100 + 19 * 10);
    f.list->ScrollToCell(10);  // the sixth column
    f.h.Step();
    EXPECT_FLOAT_EQ(f.content->AnchoredPosition().x, -5 * 110);
    bool sawTen = false, sawEleven = false;
    for (auto [i, c] : f.list->Cells()) {
        Vector2 p = UiFixture::Rt(c)->AnchoredPosition();
        // Indices fill a column before moving right. Index 11 gives column 11 / 2 = 5 and row 11 %
        // 2 = 1, so it belongs at (550, -110).
        EXPECT_FLOAT_EQ(p.x, (i / 2) * 110.f) << i;
        EXPECT_FLOAT_EQ(p.y, -(i % 2) * 110.f) << i;
        sawTen |= i == 10, sawEleven |= i == 11;
    }
    EXPECT_TRUE(sawTen && sawEleven);
}

TEST(InfiniteScroll, ACellWithoutASizeIsReportedAndNothingIsBuilt) {
    // This cell has no Text, which fillCell would need; that is fine because no cell gets built.
    ListFixture f(
        50, R"({ "name": "Flat", "components": [ { "type": "RectTransform", "sizeDelta": [0, 0] } ] })");
    EXPECT_TRUE(f.list->Cells().empty());
    EXPECT_TRUE(f.h.Logged("its cells have no size"));
}

TEST(InfiniteScroll, WithoutACellTemplateItLaysOutTheContentsChildrenAndReturnsToTheStart) {
    UiFixture f;
    SceneObject* view = UiFixture::Box(f.canvas, "View", {100, 300, 400, 600});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    auto* content = UiFixture::Rt(SceneObject::CreateWith<RectTransform>("Content", view->GetTransform()));
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    // Content 1000 tall in a 600 view can scroll by 400, so the offset of 300 set below is a valid
    // place to return from.
    content->SetSizeDelta({0, 1000});
    content->Owner()->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
    scroll->content = content;
    auto* list = view->AddComponent<InfiniteScroll>();
    f.h.Step();
    // Added after the frame, and no other frame follows, so Reinitialize itself must bring the
    // layout up to date. The -100 checked below is the lower edge of a 100 tall box at the
    // content's top.
    SceneObject* icon = UiFixture::Box(content->Owner(), "Icon", {0, 0, 100, 100});
    content->SetAnchoredPosition({0, 300});
    list->Reinitialize();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(UiFixture::Rt(icon)->AnchoredPosition().y, -100);  // placed by the layout group
}
}  // namespace
