/*
 * Plays small mazes and checks two results after each stretch of moves: the events raised and the
 * piece that each tile shows. A stroke starts at the start tile or at the tip of the path, goes
 * forward along outlets and takes pieces away when it goes back. TakeEvents empties the record, so
 * each comparison covers only what happened since the last one. Where a proper drawing cannot lead
 * to a case, the tests change the tiles' connections or the generator's state directly.
 */
#include <gtest/gtest.h>

#include <functional>

#include "MazeFixture.h"

namespace {
using Events = std::vector<std::string>;

}  // namespace

// One long session in which each block goes on from the path that the one before it left, so the
// blocks cannot be reordered or run alone.
TEST(MazePlay, AFingerDrawsThePathPieceByPieceTakesItBackAndPicksItUpAgainAtItsTip) {
    MazeFixture f(kForked);

    // A press away from the start is heard but starts nothing.
    f.Down(1, 1);
    f.Move(0, 1);
    f.Up(0, 1);
    // No stroke is under way, so the release names the pressed tile (1, 1) and not (0, 1), where
    // the finger lifts.
    EXPECT_EQ(f.TakeEvents(), (Events{"down T_1_1", "up T_1_1"}));
    EXPECT_EQ(f.Shown(1, 1), "-");

    f.Down(0, 0);
    EXPECT_EQ(f.TakeEvents(), (Events{"down T_0_0", "start T_0_0"}));
    EXPECT_EQ(f.Shown(0, 0), "Start");
    f.Move(0, 1);
    EXPECT_EQ(f.TakeEvents(), (Events{"changed T_0_0>T_0_1", "correct T_0_1"}));
    EXPECT_EQ(f.Shown(0, 0), "Start") << "the start keeps its spot";
    // The tip gets a straight piece along the step just made, because its way out is not known
    // yet. Leaving it settles the shape, which is why this tile changes to TopLeft after the next
    // move.
    EXPECT_EQ(f.Shown(0, 1), "Vertical");
    f.Move(1, 1);
    EXPECT_EQ(f.TakeEvents(), (Events{"changed T_0_1>T_1_1", "correct T_1_1"}));
    EXPECT_EQ(f.Shown(0, 1), "TopLeft") << "in from below, out to the right";
    EXPECT_EQ(f.Shown(1, 1), "Horizontal");

    // The wrong turn, and back out of it.
    f.Move(2, 1);
    // A wrong turn is still a step along the road: it is drawn like any other and differs only in
    // the event raised.
    EXPECT_EQ(f.TakeEvents(), (Events{"changed T_1_1>T_2_1", "incorrect T_2_1"}));
    EXPECT_EQ(f.Shown(1, 1), "Horizontal");
    EXPECT_EQ(f.Shown(2, 1), "Horizontal");
    f.Move(1, 1);
    // Going back raises the same pair of events as going forward, with the tile being left named
    // first and the one returned to judged again.
    EXPECT_EQ(f.TakeEvents(), (Events{"changed T_2_1>T_1_1", "correct T_1_1"}));
    EXPECT_EQ(f.Shown(2, 1), "-");
    EXPECT_EQ(f.Shown(1, 1), "Horizontal") << "the new tip keeps its piece until the next step";
    f.Up(1, 1);
    EXPECT_EQ(f.TakeEvents(), (Events{"up T_1_1"}));

    // A press on the path behind its tip picks nothing up, and dragging from there does nothing.
    f.Down(0, 1);
    f.Move(1, 1);
    f.Move(1, 2);
    f.Up(1, 2);
    // The finger passes over the tip at (1, 1) on its way, yet only a press on the tip itself
    // resumes the path.
    EXPECT_EQ(f.TakeEvents(), (Events{"down T_0_1", "up T_0_1"}));
    EXPECT_EQ(f.Shown(1, 2), "-");

    // The tip picks the path up again and shows the finger's spot until the next step.
    f.Down(1, 1);
    EXPECT_EQ(f.TakeEvents(), (Events{"down T_1_1"})) << "the maze starts only once";
    EXPECT_EQ(f.Shown(1, 1), "Start");
    f.Move(1, 0);  // a neighbour the road does not lead to
    f.Move(1, 1);
    // The cell (1, 0) lies beside the tip but has no join to it, and coming back onto the tip is
    // not a step either.
    EXPECT_TRUE(f.TakeEvents().empty());
    f.Move(1, 2);
    EXPECT_EQ(f.TakeEvents(), (Events{"changed T_1_1>T_1_2", "correct T_1_2"}));
    // The finger's spot was only temporary: the next step replaces it with the piece for the
    // tile's way in and way out.
    EXPECT_EQ(f.Shown(1, 1), "BottomRight") << "in from the left, out at the top";
    EXPECT_EQ(f.Shown(1, 2), "Vertical");

    // Arriving: the step, whether it was right, the mini-game's own end, then the maze's.
    f.Move(0, 2);
    EXPECT_EQ(f.TakeEvents(),
              (Events{"changed T_1_2>T_0_2", "correct T_0_2", "game complete", "complete T_0_2"}));
    EXPECT_EQ(f.Shown(1, 2), "TopRight");
    EXPECT_EQ(f.Shown(0, 2), "End");

    // After the end, moves and presses do nothing; a release is still heard.
    f.Move(1, 2);
    f.Up(1, 2);
    f.Down(0, 0);
    f.Up(0, 0);
    // Both releases name the end tile, where the path stopped, although the finger lifts over (1,
    // 2) and then (0, 0). The second press leaves no "down" event.
    EXPECT_EQ(f.TakeEvents(), (Events{"up T_0_2", "up T_0_2"}));
    EXPECT_EQ(f.Shown(1, 2), "TopRight");
    EXPECT_EQ(f.h.CountLogged("Game Ended: Game"), 1);
}

TEST(MazePlay, BackOverThePathTakesThePiecesAwayOneByOneAndStopsAtTheStart) {
    MazeFixture f(kSpiral);
    // The finger stays down, so the way back belongs to the same stroke as the way out.
    f.Trace({{0, 0}, {0, 1}, {0, 2}, {1, 2}}, false);
    EXPECT_EQ(f.Shown(0, 2), "TopLeft");
    f.TakeEvents();
    f.Move(0, 2);
    // The piece is removed from the tile that the finger has left, while the tile it returns to
    // stays part of the path.
    EXPECT_EQ(f.Shown(1, 2), "-");
    f.Move(0, 1);
    EXPECT_EQ(f.Shown(0, 2), "-");
    f.Move(0, 0);
    EXPECT_EQ(f.Shown(0, 1), "-");
    EXPECT_EQ(f.TakeEvents(), (Events{"changed T_1_2>T_0_2", "correct T_0_2", "changed T_0_2>T_0_1",
                                      "correct T_0_1", "changed T_0_1>T_0_0", "correct T_0_0"}));
    // Past the start there is nothing to take back; going on again draws afresh.
    f.Move(1, 0);
    // In the spiral the start is next to (1, 0) on the grid but not joined to it, so this move
    // changes nothing and the stroke stays alive for the moves after it.
    EXPECT_TRUE(f.TakeEvents().empty());
    f.Move(0, 0);
    f.Move(0, 1);
    EXPECT_EQ(f.Shown(0, 0), "Start");
    EXPECT_EQ(f.Shown(0, 1), "Vertical");
}

TEST(MazePlay, SteppingBackOntoATileWhoseWayInShowsNothingKeepsTheDirectionOfThePath) {
    MazeFixture f(kSpiral);
    // A designer's stray connection gives the start a way in that the path never shows.
    f.Tile(0, 0)->AddInlets(f.Tile(1, 0));
    f.Trace({{0, 0}, {0, 1}}, false);
    f.Move(0, 0);
    // Top is the direction of the first step, from (0, 0) to (0, 1). The stray way in from (1, 0)
    // would point to the left instead and give the next step a false direction to connect from.
    EXPECT_EQ(f.generator->_previousOrientation, MazeGenerator::Orientation::Top);
    EXPECT_EQ(f.Shown(0, 1), "-");
    f.Move(0, 1);
    f.Move(0, 2);
    // With the direction kept, (0, 1) is again entered from below and left at the top, which makes
    // a straight piece.
    EXPECT_EQ(f.Shown(0, 1), "Vertical");
    EXPECT_EQ(f.Shown(0, 2), "Vertical");
}

TEST(MazePlay, LiftingOnTheEndTileNextToThePathCompletesTheMaze) {
    MazeFixture f(kForked);
    // This stroke lifts on (1, 2), one step short of the end, so that tile is the tip when the end
    // tile is pressed.
    f.Trace({{0, 0}, {0, 1}, {1, 1}, {1, 2}});
    f.TakeEvents();
    f.Down(0, 2);
    f.Up(0, 2);
    // The release is reported before the completion, and no "changed" or "correct" event comes,
    // because the finger never stepped from the tip onto the end.
    EXPECT_EQ(f.TakeEvents(), (Events{"down T_0_2", "up T_0_2", "game complete", "complete T_0_2"}));
    EXPECT_EQ(f.Shown(0, 2), "-") << "arriving by a release shows no end piece";
    EXPECT_TRUE(f.generator->_mazeCompleteInvoked);
}

TEST(MazePlay, AStepThatWouldTurnBackOnItselfIsDroppedWithoutATraceInEitherDirection) {
    using O = MazeGenerator::Orientation;
    // Each tip and its next tile are joined in the spiral, so the step is turned down for its
    // direction and not for want of a connection. In the first row the step goes up while the
    // recorded direction is Bottom.
    struct Case {
        std::pair<int, int> tip, next;
        O step, reversed;
    } cases[] = {
        {{0, 1}, {0, 2}, O::Top, O::Bottom},
        {{1, 2}, {2, 2}, O::Right, O::Left},
        {{2, 2}, {2, 1}, O::Bottom, O::Top},
        {{2, 0}, {1, 0}, O::Left, O::Right},
    };
    for (const Case& c : cases) {
        MazeFixture f(kSpiral);
        MazeTile* tip = f.Tile(c.tip.first, c.tip.second);
        MazeTile* next = f.Tile(c.next.first, c.next.second);
        // Only broken content leads here: a tip whose recorded way in points the other way.
        tip->EnableTile(f.generator->_mazeTileTextures.Horizontal, Color::White());
        // Sets the generator up as if a stroke were under way at this tip, then calls the enter
        // handler directly, so no press or earlier step can correct the recorded direction.
        f.generator->_previousTile = tip;
        f.generator->_startConnecting = true;
        f.generator->_previousOrientation = c.reversed;
        f.generator->Tile_OnPointerEnter(next);
        EXPECT_TRUE(f.TakeEvents().empty()) << tip->Name();
        EXPECT_FALSE(next->IsTileEnabled()) << tip->Name();
        EXPECT_EQ(f.Shown(c.tip.first, c.tip.second), "Horizontal") << tip->Name();
        // Tip and direction must both stay as they were; if one moved on without the other, the
        // next step would be drawn from a false state.
        EXPECT_EQ(f.generator->_previousTile.Get(), tip) << tip->Name();
        EXPECT_EQ(f.generator->_previousOrientation, c.reversed) << tip->Name();
        EXPECT_TRUE(f.h.Logged("turns back on itself; the step is dropped")) << tip->Name();
    }
}

// First compares the computed path with the nine cells of the spiral in walking order, then breaks
// the tiles in one way at a time.
TEST(MazePlay, TheCorrectPathRunsFromTheStartToTheEndAndBrokenContentGivesNoneInsteadOfHanging) {
    {
        MazeFixture f(kSpiral);
        std::vector<MazeTile*> expected;
        for (auto [c, r] : std::vector<std::pair<int, int>>{
                 {0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {1, 1}})
            expected.push_back(f.Tile(c, r));
        EXPECT_EQ(f.generator->GetCorrectTiles(), expected);
    }

    // Each case leaves the rest of the maze intact. In the loop, (2, 0) leads back to (2, 1),
    // which leads to (2, 0) again, so a walk that did not notice tiles it had already passed would
    // never finish.
    struct Case {
        const char* what;
        std::function<void(MazeFixture&)> breakIt;
        const char* error;
    } cases[] = {
        {"two starts", [](MazeFixture& m) { m.Tile(2, 2)->_isStartTile = true; }, "2 start tiles"},
        {"no end", [](MazeFixture& m) { m.Tile(1, 1)->_isEndTile = false; }, "0 end tiles"},
        {"a fork of correct tiles", [](MazeFixture& m) { m.Tile(0, 2)->_outlets.emplace_back(m.Tile(1, 1)); },
         "'T_0_2' leads on to 2 correct tiles"},
        {"a loop of correct tiles", [](MazeFixture& m) { m.Tile(2, 0)->_outlets = {m.Tile(2, 1)}; },
         "go round in a loop"},
        {"a way that breaks off", [](MazeFixture& m) { m.Tile(1, 0)->_outlets.clear(); },
         "leads on to 0 correct tiles"},
    };
    for (const Case& c : cases) {
        MazeFixture broken(kSpiral);
        c.breakIt(broken);
        // The result is empty and not the part found so far, so a caller can tell a broken maze by
        // the missing path alone.
        EXPECT_TRUE(broken.generator->GetCorrectTiles().empty()) << c.what;
        EXPECT_TRUE(broken.h.Logged(c.error)) << c.what;
    }
}

// Covers the two editing tools, chosen by number: 0 connects the tiles along a stroke and 1 clears
// them.
TEST(MazePlay, DrawAndEraseConnectTheTilesAStrokeCrossesAndCutThemLooseAgain) {
    MazeFixture f("S-o-E");
    MazeGenerator* g = f.generator;
    // Removes the joins that the fixture made from the drawing, so the connections checked below
    // come from the strokes alone.
    for (int c = 0; c < 3; ++c) f.Tile(c, 0)->ClearInletsAndOutlets();
    g->_highlightColors = {Color(1, 0, 0, 1), Color(0, 1, 0, 1)};
    g->ChangeTool(0);
    MazeTile* a = f.Tile(0, 0);
    MazeTile* b = f.Tile(1, 0);
    MazeTile* c = f.Tile(2, 0);

    f.Trace({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_TRUE(a->HasOutlet(b) && b->HasInlet(a) && b->HasOutlet(c) && c->HasInlet(b));
    EXPECT_EQ(c->CurrentColor(), Color(1, 0, 0, 1)) << "the first stroke takes the first highlight";
    // Going back over a join adds no reverse connection.
    f.Trace({{1, 0}, {0, 0}});
    // The tile a already leads to b, so a stroke from b to a must not add the opposite connection,
    // which would let the pair be walked in a circle.
    EXPECT_FALSE(a->HasInlet(b));
    // The first stroke moved the index on to 1. This one began on a tinted tile and took over its
    // colour, so no further highlight was used up.
    EXPECT_EQ(g->_colorIndex, 1) << "a stroke from a tinted tile keeps its tint";
    EXPECT_EQ(a->CurrentColor(), Color(1, 0, 0, 1));

    g->ChangeTool(1);
    f.Trace({{1, 0}, {2, 0}});
    // Erasing empties the lists of the tiles that the stroke touches and leaves those of others
    // alone, so a still lists b as an outlet although b no longer lists a as an inlet.
    EXPECT_TRUE(b->GetInlets().empty() && b->GetOutlets().empty() && c->GetInlets().empty());
    EXPECT_TRUE(a->HasOutlet(b)) << "a neighbour keeps its own lists";
    EXPECT_EQ(b->CurrentColor(), Color::White());

    // Without highlight colours a stroke stays untinted instead of dividing by zero.
    g->_highlightColors.clear();
    g->ChangeTool(0);
    // Erasing has freed both tiles, so the new stroke can join them the other way round, from c to
    // b.
    f.Trace({{2, 0}, {1, 0}});
    EXPECT_TRUE(c->HasOutlet(b));
    EXPECT_EQ(b->CurrentColor(), Color::White());
}
