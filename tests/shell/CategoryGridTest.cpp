/*
 * Opens the selection scene of the built content at a given screen size and checks what a child
 * sees there: the order of the tiles, the badge on links, the columns and the tab bar. GridVisit
 * does the setup and gives access to the running scene by object path. Screen size, added entries
 * and the home screen flag are shared by the whole process, so a visit sets them before the scene
 * boots.
 */
#include <gtest/gtest.h>

#include "framework/GameConstants.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "shell/ShellServices.h"
#include "shell/selection/SelectionScreenHandler.h"
#include "support/Harness.h"
#include "support/Recorder.h"
#include "support/ShellSupport.h"

namespace {
const char* kContent = "SelectionCanvas/Glass/GamesGrid/Viewport/Content";

// The selection scene of the built content, opened on the grid at a screen size.
struct GridVisit {
    // Added entries are assigned on every visit, and are empty by default, so one test's extra
    // activity does not stay for the next. The advance at the end gives the scene time to build
    // its tiles before anything is looked up.
    explicit GridVisit(int w = 720, int hgt = 1280, std::vector<CategoryButtons::ButtonData> added = {}) {
        Screen::SetSize(w, hgt);
        h.DataDir();
        h.BootFramework();
        SelectionScreenHandler::addedEntries = std::move(added);
        GameConstants::isShowHomeScreen = false;
        h.Boot(static_cast<int>(GameScenes::SelectionScene));
        h.Advance(2.5f);
    }
    // Puts the common size back, as the screen size would otherwise carry over to tests that run
    // later.
    ~GridVisit() { Screen::SetSize(720, 1280); }
    SceneObject* Find(const std::string& path) const { return SceneManager::ActiveScene()->FindPath(path); }
    std::vector<SceneObject*> Tiles() const {
        std::vector<SceneObject*> out;
        SceneObject* content = Find(kContent);
        for (int i = 0; i < content->ChildCount(); ++i) out.push_back(content->Child(i));
        return out;
    }
    // Both members exist before the constructor's body runs, so the calls are already recorded
    // while the scene boots.
    Harness h;
    ShellCalls calls;
};

// A tile without a badge object counts the same as one whose badge is switched off.
bool GrownUps(SceneObject* tile) {
    SceneObject* badge = tile->FindChild("GrownUps");
    return badge && badge->ActiveSelf();
}
}  // namespace

TEST(CategoryGrid, ShowsTheGamesFirstAndMarksEveryLinkForGrownUps) {
    // A test-only activity joins at run time and still goes before the links.
    GridVisit v(720, 1280, {{.categoryName = "TestActivity"}});
    std::vector<SceneObject*> tiles = v.Tiles();
    ASSERT_GE(tiles.size(), 3u);
    bool linksBegun = false;
    int games = 0;
    // Once a link has been seen, linksBegun stays true and any later game fails: game, game, link
    // passes, but game, link, game does not.
    for (SceneObject* tile : tiles) {
        const bool link = tile->Name().find("CrossPromotion_") != std::string::npos;
        EXPECT_FALSE(linksBegun && !link) << tile->Name() << " comes after a link for grown-ups";
        linksBegun |= link;
        games += !link;
        EXPECT_EQ(GrownUps(tile), link) << tile->Name();
    }
    EXPECT_TRUE(linksBegun);
    // With the games in front, index games - 1 is the last of them. The added activity must stand
    // there, behind the shipped games and before the first link.
    EXPECT_EQ(tiles[static_cast<size_t>(games) - 1]->Name(), "Category_TestActivity");
}

TEST(CategoryGrid, TheShippedGridHoldsNoTestActivity) {
    GridVisit v;
    for (SceneObject* tile : v.Tiles()) EXPECT_NE(tile->Name(), "Category_TestActivity");
    EXPECT_EQ(v.Tiles().front()->Name(), "Category_Maze");
}

TEST(CategoryGrid, ColumnsFollowTheScreenWidthAndTilesStaySquareAndWhole) {
    struct Case {
        int w, h, columns;
        bool allVisible;  // the whole shipped grid fits without scrolling
    };
    // Every shape scrolls once the grid holds more activities than two screens' rows.
    for (Case c : {Case{720, 1280, 2, false}, Case{1080, 2400, 2, false}, Case{1536, 2048, 3, false}}) {
        GridVisit v(c.w, c.h);
        auto* grid = v.Find(kContent)->GetComponent<GridLayoutGroup>();
        EXPECT_EQ(grid->ColumnCount(), c.columns) << c.w << "x" << c.h;
        EXPECT_EQ(grid->cellSize.x, grid->cellSize.y);
        auto* viewport =
            dynamic_cast<RectTransform*>(v.Find("SelectionCanvas/Glass/GamesGrid/Viewport")->GetTransform());
        // Corner 0 holds the smallest x and y, corner 2 the largest. The 1e-3 in the comparisons
        // below allows for rounding at the edges.
        const auto view = viewport->GetWorldCorners();
        for (SceneObject* tile : v.Tiles()) {
            const auto corners = dynamic_cast<RectTransform*>(tile->GetTransform())->GetWorldCorners();
            const bool inside = corners[0].x >= view[0].x - 1e-3f && corners[2].x <= view[2].x + 1e-3f &&
                                corners[0].y >= view[0].y - 1e-3f && corners[2].y <= view[2].y + 1e-3f;
            // Sideways a tile is never cut; downwards only where the grid scrolls.
            EXPECT_TRUE(corners[0].x >= view[0].x - 1e-3f && corners[2].x <= view[2].x + 1e-3f)
                << tile->Name();
            if (c.allVisible) {
                EXPECT_TRUE(inside) << c.w << "x" << c.h << " " << tile->Name();
            }
        }
    }
}

TEST(CategoryGrid, TappingTheTabAlreadyShownLeavesItsScreenAlone) {
    GridVisit v;
    SceneObject* games = v.Find("SelectionCanvas/Glass/Screens/GamesScreen");
    ASSERT_TRUE(games->ActiveSelf());  // back from an activity: tab 1
    // Notes whether the screen is switched off in between. ActiveSelf alone would miss a screen
    // that goes off and on again before the check.
    auto* watch = games->AddComponent<Recorder>();
    watch->label = "games";
    Recorder::Clear();
    v.Find("SelectionCanvas/Glass/BottomBar/GamesTab")->GetComponent<Button>()->Press();
    v.h.Step(2);
    EXPECT_TRUE(games->ActiveSelf());
    for (const std::string& e : Recorder::Events()) EXPECT_NE(e, "games:OnDisable");
    // The press was heard, so the screen stayed because its tab was already shown and not because
    // the button was dead.
    EXPECT_TRUE(v.calls.Has("PlaySound ButtonClick"));
    // The counterpart: a different tab does swap the screens.
    v.Find("SelectionCanvas/Glass/BottomBar/HomeTab")->GetComponent<Button>()->Press();
    v.h.Step(2);
    EXPECT_FALSE(games->ActiveSelf());
    EXPECT_TRUE(v.Find("SelectionCanvas/Glass/Screens/HomeScreen")->ActiveSelf());
}
