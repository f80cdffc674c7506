/*
 * Traces small figures with a virtual finger and checks where the brush ends, which piece and
 * point the input reports, and which events it raised in what order. A test adds pieces, calls
 * Build(), plays finger frames and then compares the state. Indexes count from 0 but event names
 * from 1, so after "finish 1" the current index is 1 if another piece follows. TakeEvents()
 * empties the record, so a second call in a test covers only what came after the first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TraceFixture.h"

using Events = std::vector<std::string>;

namespace {
// Allows a thousandth of a unit for float rounding; `what` names the failing case in the message.
void ExpectNear(Vector2 a, Vector2 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}
}  // namespace

// One figure, two lines joined at (1, 0): right along the x axis, then up. The finger starts on
// the brush at (-1, 0) in every case.
TEST(TraceInput, TheBrushFollowsTheFingerOnlyForwardAlongTheFigure) {
    struct Case {
        const char* what;
        bool continues;
        float breakRange;
        std::function<void(TraceFixture&)> play;
        Vector2 brush;
        int piece, point;
        Events events;
    };
    const Case cases[] = {
        {"a finger behind the start never moves the brush",
         true,
         -1,
         [](TraceFixture& f) {
             // Both points lie left of the start at x = -1. The press was on the brush, so the
             // start and the cancel are still raised.
             f.Drag({{-1.5f, 0}, {-1.8f, 0.1f}});
         },
         {-1, 0},
         0,
         0,
         {"start 1", "cancel 1"}},
        {"ahead of the start but behind the brush: no slide back",
         true,
         -1,
         [](TraceFixture& f) {
             // The second point is half a unit behind the brush, which already stands at x = 0 and
             // stays there.
             f.Drag({{0, 0}, {-0.5f, 0}});
         },
         {0, 0},
         0,
         0,
         {"start 1", "cancel 1"}},
        {"the brush keeps to the figure, not to the finger beside it",
         true,
         -1,
         [](TraceFixture& f) {
             // The point of the line nearest to (0.3, 0.4) is (0.3, 0). With the break range at
             // -1, being 0.4 units off the line does not break the drag.
             f.Drag({{0.3f, 0.4f}});
         },
         {0.3f, 0},
         0,
         0,
         {"start 1", "cancel 1"}},
        {"within the connect radius of the joint it snaps on and goes straight on",
         true,
         -1,
         [](TraceFixture& f) {
             // 0.05 short of the joint counts as reaching it. The finger stays down, so there is
             // no cancel, and a continuing piece raises no start of its own.
             f.Drag({{0.95f, 0}}, false);
         },
         {1, 0},
         1,
         0,
         {"start 1", "finish 1"}},
        {"straight on round the corner in one drag",
         true,
         -1,
         [](TraceFixture& f) {
             // The lift cancels piece 2 although no "start 2" came before it, because the drag
             // carried on over the joint.
             f.Drag({{0.5f, 0}, {0.98f, 0}, {1, 0.7f}});
         },
         {1, 0.7f},
         1,
         0,
         {"start 1", "finish 1", "cancel 2"}},
        {"a finger that strays beyond the break range breaks the drag",
         true,
         1,
         [](TraceFixture& f) {
             // (0, 1.5) is 1.5 units from the brush with a range of 1. The last point is within
             // range again, yet the brush stays at (0, 0): coming back does not resume a broken
             // drag.
             f.Drag({{0, 0}, {0, 1.5f}, {0.5f, 0}});
         },
         {0, 0},
         0,
         0,
         {"start 1", "brake", "cancel 1"}},
        {"lifted mid-piece, the next drag goes on from the brush",
         true,
         -1,
         [](TraceFixture& f) {
             // The second drag presses at (0, 0), where the brush was left, and raises "start 1"
             // again for the same piece.
             f.Drag({{0, 0}});
             f.Drag({{0.5f, 0}});
         },
         {0.5f, 0},
         0,
         0,
         {"start 1", "cancel 1", "start 1", "cancel 1"}},
        {"a press beside the brush starts nothing, and its release still cancels",
         true,
         -1,
         [](TraceFixture& f) {
             // The press is a whole unit from the brush, outside its 0.4 unit hit area, so the
             // move that follows drags nothing.
             f.Down({0, 0});
             f.Move({0.5f, 0});
             f.Up({0.5f, 0});
         },
         {-1, 0},
         0,
         0,
         {"cancel 1"}},
        {"without a continuing piece and without a mover the brush jumps to the next start",
         false,
         -1,
         [](TraceFixture& f) {
             // The jump ends the drag: the second point lies on piece 2, but the brush waits at
             // its start for a new press.
             f.Drag({{0.95f, 0}, {1, 0.5f}});
         },
         {1, 0},
         1,
         0,
         {"start 1", "finish 1", "cancel 2"}},
    };
    for (const Case& c : cases) {
        TraceFixture::Options o;
        o.breakRange = c.breakRange;
        TraceFixture f(o);
        f.AddLine({-1, 0}, {1, 0});
        f.AddLine({1, 0}, {1, 1.5f}, c.continues);
        f.Build();
        c.play(f);
        ExpectNear(f.Brush(), c.brush, c.what);
        EXPECT_EQ(f.input->GeometryIndex(), c.piece) << c.what;
        EXPECT_EQ(f.input->PointIndex(), c.point) << c.what;
        EXPECT_EQ(f.TakeEvents(), c.events) << c.what;
    }
}

TEST(TraceInput, TheLastPointFinishesThePieceThenTheFigureAndProgressReachesOne) {
    TraceFixture f;
    f.AddLine({-1, 0}, {1, 0});
    f.Build();
    f.Drag({{0, 0}});
    EXPECT_NEAR(f.lastProgress, 0.5f, 1e-3f);
    // The first point overshoots the end by 0.05 and the brush stops at the end. The move to 1.5
    // and the lift come after the finish and add no events.
    f.Drag({{1.05f, 0}, {1.5f, 0}});
    EXPECT_EQ(f.TakeEvents(), (Events{"start 1", "cancel 1", "start 1", "finish 1", "all 1"}));
    EXPECT_TRUE(f.input->Finished());
    EXPECT_FLOAT_EQ(f.lastProgress, 1);
    // Finished: a new drag raises no start and its release no cancel, and nothing moves.
    f.Drag({{0, 0}});
    EXPECT_TRUE(f.TakeEvents().empty());
    ExpectNear(f.Brush(), {1, 0}, "brush stays at the end");
}

TEST(TraceInput, AFastFingerPullsTheBrushThroughAtMost256PointsInOneFrame) {
    TraceFixture f;
    // Every piece but the first continues the one before, so no hand-over ends the drag on the
    // way.
    for (int i = 0; i < 300; ++i) f.AddLine({-1.5f + 0.01f * i, 0}, {-1.5f + 0.01f * (i + 1), 0}, i > 0);
    f.Build();
    f.Down(f.Brush());
    f.Move({1.8f, 0});
    // Each point passed is one piece of 0.01 units here, so the brush stops at -1.5 + 2.56 = 1.06
    // although the finger is at 1.8. The 44 pieces left fit into the next frame.
    EXPECT_EQ(f.input->GeometryIndex(), 256);
    ExpectNear(f.Brush(), {-1.5f + 0.01f * 256, 0}, "brush after one frame");
    f.Move({1.81f, 0});
    EXPECT_TRUE(f.input->Finished());
}

TEST(TraceInput, AHandOverWithAMoverGlidesIgnoresTouchesAndWantsANewPress) {
    TraceFixture::Options o;
    o.mover = true;
    o.moverSpeed = 2;
    TraceFixture f(o);
    f.AddLine({-1, 0}, {1, 0});
    // Starts half a unit above the end of the first line and does not continue it, so the brush
    // has a gap to glide over.
    f.AddLine({1, 0.5f}, {1, 1.5f});
    f.Build();
    f.Down(f.Brush());
    f.Move({1.02f, 0});
    EXPECT_EQ(f.TakeEvents(), (Events{"start 1", "finish 1"}));
    EXPECT_TRUE(f.mover->IsBusy());
    // -1 means that no finger holds the brush: the hand-over let go of it although the finger is
    // still down.
    EXPECT_EQ(f.input->FingerId(), -1);
    // The old finger keeps going during the glide: nothing it does counts.
    f.Move({1, 1.2f});
    f.Move({1, 1.4f});
    // Drawing is off during the glide, so the gap between the pieces is not painted.
    EXPECT_FALSE(f.painter->CanDraw());
    // At speed 2 the glide lasts 1 / 2 = 0.5 seconds, and the two moves above have already used
    // some of it.
    f.h.Advance(0.5f);
    EXPECT_FALSE(f.mover->IsBusy());
    EXPECT_TRUE(f.painter->CanDraw());
    ExpectNear(f.Brush(), {1, 0.5f}, "brush at the next piece's start");
    f.Move({1, 1.45f});
    ExpectNear(f.Brush(), {1, 0.5f}, "the old finger no longer drags");
    f.Up({1, 1.45f});
    f.Drag({{1, 1}});
    ExpectNear(f.Brush(), {1, 1}, "a new press drags it on");
    // The release of the old finger left no cancel here, since the list begins with the new press.
    EXPECT_EQ(f.TakeEvents(), (Events{"start 2", "cancel 2"}));
}

TEST(TraceInput, OnlyTheFingerThatPressedFirstDrags) {
    TraceFixture f;
    f.AddLine({-1, 0}, {1, 0});
    f.Build();
    VirtualFinger second(1);
    // Both fingers press on the brush within the same frame, so only the order of the two calls
    // decides which one drags.
    f.finger.DownWorld({-1, 0, 0});
    second.DownWorld({-1, 0, 0});
    f.h.Step();
    second.MoveWorld({0.5f, 0, 0});
    f.h.Step();
    ExpectNear(f.Brush(), {-1, 0}, "the second finger moved nothing");
    f.finger.MoveWorld({0, 0, 0});
    f.h.Step();
    ExpectNear(f.Brush(), {0, 0}, "the first finger drags");
    // The second finger lifts too, but the list holds a single cancel for the drag.
    second.UpWorld({0.5f, 0, 0});
    f.finger.UpWorld({0, 0, 0});
    f.h.Step();
    EXPECT_EQ(f.TakeEvents(), (Events{"start 1", "cancel 1"}));
}

TEST(TraceInput, ADotIsDoneWithOneTap) {
    TraceFixture f;
    f.AddDot({-1, 0});
    f.AddLine({0, 0}, {1, 0});
    f.Build();
    // A tap is a press and a release, and the two steps give each its frame.
    f.finger.TapWorld({-1, 0, 0});
    f.h.Step(2);
    // The dot ends the drag at once (a cancel of the piece now current), and the finger's own
    // release one frame later cancels it again: nothing was started there, so nothing is lost.
    EXPECT_EQ(f.TakeEvents(), (Events{"start 1", "finish 1", "cancel 2", "cancel 2"}));
    EXPECT_EQ(f.input->GeometryIndex(), 1);
    ExpectNear(f.Brush(), {0, 0}, "brush on the line's start");
}

TEST(TraceInput, BackwardTracingRunsFromTheEndToTheStart) {
    TraceFixture::Options o;
    o.direction = TraceInput::Move::Backward;
    TraceFixture f(o);
    f.AddLine({-1, 0}, {1, 0});
    f.AddLine({1, 0}, {1, 1.5f}, true);
    f.Build();
    // Piece 1, point 1 is the far end of the figure, which is where backward tracing begins.
    f.input->SetProgress(1, 1);
    // SetProgress leaves the brush where it was, and Drag presses at the brush, so it has to be
    // moved there first.
    f.input->SetBrushPosition();
    ExpectNear(f.Brush(), {1, 1.5f}, "brush at the end");
    // Each point stops 0.05 units short of a piece's start, close enough to snap to it: first the
    // joint at (1, 0), then (-1, 0).
    f.Drag({{1, 0.05f}, {-0.95f, 0}});
    EXPECT_EQ(f.TakeEvents(), (Events{"finish 2", "cancel 1", "finish 1", "all 1"}));
    EXPECT_TRUE(f.input->Finished());
    ExpectNear(f.Brush(), {-1, 0}, "brush back at the start");
    // Backward, the finished state is piece 0, point 0, the place where a forward trace starts.
    EXPECT_EQ(f.input->GeometryIndex(), 0);
    EXPECT_EQ(f.input->PointIndex(), 0);
}

TEST(TraceInput, SetProgressAndDirectionChangesDecideWhatIsFinished) {
    TraceFixture f;
    f.AddLine({-1, 0}, {1, 0});
    f.AddLine({1, 0}, {1, 1}, true);
    f.Build();
    f.input->SetProgress(1, 1);
    EXPECT_TRUE(f.input->Finished());
    ExpectNear(f.Brush(), {-1, 0}, "SetProgress does not move the brush");
    // Point 1 of piece 0 is the joint. It ends a piece but not the figure, so this is not
    // finished.
    f.input->SetProgress(0, 1);
    EXPECT_FALSE(f.input->Finished());
    // Out of range (a driver stepping past a small figure): held to the figure.
    f.input->SetProgress(7, 9);
    EXPECT_EQ(f.input->GeometryIndex(), 1);
    EXPECT_EQ(f.input->PointIndex(), 1);
    EXPECT_TRUE(f.input->Finished());
    f.input->MoveDirection = TraceInput::Move::Backward;
    // The position has not changed, but the last point is where a backward trace begins. The step
    // gives the input a frame to take up the new direction.
    f.h.Step();
    EXPECT_FALSE(f.input->Finished());
}

TEST(TraceInput, ProgressFollowsARefittedFigureAndAFigureOfOnlyDotsIsZeroOrOne) {
    TraceFixture f;
    f.AddLine({-1, 0}, {1, 0});
    f.Build();
    f.Drag({{0, 0}});
    EXPECT_NEAR(f.lastProgress, 0.5f, 1e-3f);
    // Twice the size: the lengths are measured again, not mixed with the old ones.
    f.root->GetTransform()->SetLocalScale({2, 2, 1});
    // The order matters: the points are measured at the new scale first, then the brush is placed
    // on them.
    f.container->UpdateSegments();
    f.input->SetBrushPosition();
    // The brush had been halfway. It is placed on the current point, which is still the start of
    // the piece, so progress falls to 0.
    EXPECT_NEAR(f.input->Progress(), 0, 1e-3f);
    f.Drag({{0, 0}});
    // From -2 to 0 is 2 of 4 units; against the old length of 2 it would read 1.
    EXPECT_NEAR(f.lastProgress, 0.5f, 1e-3f);

    TraceFixture dots;
    dots.AddDot({0, 0});
    dots.Build();
    // A figure of dots has a total length of 0, so progress cannot be a share of the length: it is
    // 0 until the figure is finished and 1 after that.
    EXPECT_EQ(dots.input->Progress(), 0);
    dots.finger.TapWorld({0, 0, 0});
    dots.h.Step(2);
    EXPECT_EQ(dots.TakeEvents(), (Events{"start 1", "finish 1", "all 1"}));
    EXPECT_EQ(dots.lastProgress, 1);
}

TEST(TraceInput, EachInputStepHandsThePainterTheFiguresPointsNotTheFingersLine) {
    TraceFixture f;
    f.AddCurve({-1, 0}, {-1, 1.5f}, {1, 1.5f}, {1, 0});
    f.Build();
    const uint64_t before = f.painter->Renderer().MeshesDrawn();
    f.Down(f.Brush());
    f.Move({0, 1.2f});
    // The press and the move add one mesh between them, so the path to the brush went to the
    // painter as one list.
    EXPECT_EQ(f.painter->Renderer().MeshesDrawn(), before + 1);
    // The stamps follow the arc up to where the brush got, so they all lie near the curve.
    const auto& stamps = f.painter->Renderer().LastStampCentres();
    ASSERT_GT(stamps.size(), 10u);
    for (Vector2 s : stamps) {
        // Stamp centres are in pixels of the 400-pixel picture; this turns them into world units
        // from -2 to 2.
        Vector2 world = (s / Vector2(400)) * 4.f - Vector2(2);
        EXPECT_GT(world.y, -0.05f);
        // The curve crosses x = 0 at its crest, 1.125 units up, just below the finger. No stamp
        // may lie on the half not yet traced.
        EXPECT_LT(world.x, 0.05f);
    }
}
