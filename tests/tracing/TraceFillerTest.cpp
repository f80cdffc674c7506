/*
 * Checks how a fill fraction or a piece index turns into paint and a brush position, how the brush
 * mover times its glides, and how the canvas scaler refits a figure. The tests call these
 * components directly on a TraceFixture after Build(), without a finger. A fill call reports its
 * piece and point at once, but the mask is read after a step, when the queued paint has been
 * drawn. World point (x, y) lies at mask pixel (200 + 100x, 200 + 100y).
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TraceFixture.h"
#include "platform/ui/Canvas.h"
#include "tracing/TraceCanvasScaler.h"

namespace {
struct Reached {
    int piece, point;
    bool operator==(const Reached&) const = default;
};
Reached Fill(TraceFixture& f, float progress) {
    // -1 is no valid index, so a result that UpdateProgress left unwritten fails the comparison
    // instead of passing as 0.
    Reached r{-1, -1};
    f.filler->UpdateProgress(progress, r.piece, r.point);
    return r;
}
}  // namespace

TEST(TraceFiller, ProgressReportsThePieceAndPointReachedAndPaintsUpToIt) {
    TraceFixture f;
    f.AddLine({-1, 0}, {1, 0});       // 2 long
    f.AddLine({1, 0}, {1, 2}, true);  // 2 long: the joint is at half
    f.AddLine({-1, 1}, {-1, -1});     // 2 long, a new stroke
    f.Build();
    EXPECT_EQ(Fill(f, 0), (Reached{0, 0}));
    f.h.Step();
    EXPECT_EQ(f.CoveredMaskPixels(), 0) << "nothing visible at 0";
    // A joint belongs to the later piece.
    EXPECT_EQ(Fill(f, 1.f / 3), (Reached{1, 0}));
    // Everything: the last piece, at its last segment (not its last point).
    EXPECT_EQ(Fill(f, 1), (Reached{2, 0}));
    f.h.Step();
    EXPECT_EQ(f.painter->Renderer().MaskAt(200, 200), 255);  // line 1
    EXPECT_EQ(f.painter->Renderer().MaskAt(300, 300), 255);  // line 2
    EXPECT_EQ(f.painter->Renderer().MaskAt(100, 150), 255);  // line 3
    // Back to a quarter of the 6 units: the mask is cleared first and only 1.5 of line 1 shows.
    EXPECT_EQ(Fill(f, 0.25f), (Reached{0, 0}));
    f.h.Step();
    EXPECT_EQ(f.painter->Renderer().MaskAt(225, 200), 255);
    EXPECT_EQ(f.painter->Renderer().MaskAt(290, 200), 0);
    EXPECT_EQ(f.painter->Renderer().MaskAt(300, 300), 0);
    EXPECT_NEAR(f.Brush().x, 0.5f, 1e-4f);  // the brush stands where the fill ends
}

TEST(TraceFiller, StrokesThatContinueArePaintedAsOneListAndOthersApart) {
    struct Case {
        const char* what;
        bool continues;
        // Meshes stand for lists here: a list this short fits into a single mesh.
        uint64_t meshes;
    };
    for (const Case& c : {Case{"a line and a continuing curve: one list", true, 1},
                          Case{"two lines, the second not continuing: two lists", false, 2}}) {
        TraceFixture f;
        f.AddLine({-1, 0}, {0, 0});
        if (c.continues)
            f.AddCurve({0, 0}, {0.5f, 1}, {1, 1}, {1, 0}, true);
        else
            f.AddLine({0.5f, 0.5f}, {1, 1});
        f.Build();
        // The counter is a running total, so only the difference across the fill and its step is
        // compared.
        const uint64_t before = f.painter->Renderer().MeshesDrawn();
        Fill(f, 1);
        f.h.Step();
        EXPECT_EQ(f.painter->Renderer().MeshesDrawn() - before, c.meshes) << c.what;
    }
}

TEST(TraceFiller, AZeroLengthSegmentGivesNoPartialPointAndNoNaN) {
    TraceFixture f;
    f.AddLine({-1, 0}, {1, 0});
    f.AddLine({1, 0}, {1, 0}, true);  // nothing to trace, right at the end
    f.Build();
    // The fill ends inside a segment of length 0, where dividing the distance covered by the
    // length would be 0 / 0 and put a NaN into the brush position.
    Reached r = Fill(f, 1);
    EXPECT_EQ(r.piece, 1);
    EXPECT_FALSE(std::isnan(f.Brush().x));
    EXPECT_FALSE(std::isnan(f.Brush().y));
}

TEST(TraceFiller, PieceFillPaintsEveryEarlierPieceAndPutsTheBrushOnTheStart) {
    TraceFixture f;
    f.AddLine({-1, 0}, {1, 0});
    f.AddLine({-1, 1}, {1, 1});
    f.Build();
    // Index 1 means piece 0 is complete and piece 1 is still to trace, so only the line at y = 0
    // is painted.
    f.filler->UpdateGeometryProgress(1);
    f.h.Step();
    EXPECT_EQ(f.painter->Renderer().MaskAt(200, 200), 255);
    EXPECT_EQ(f.painter->Renderer().MaskAt(200, 300), 0);
    EXPECT_NEAR(f.Brush().x, -1, 1e-4f);  // on the start of the piece to trace next
    EXPECT_NEAR(f.Brush().y, 1, 1e-4f);
    EXPECT_EQ(f.filler->GeometryIndex(), 1);
    // Past the figure: held to its last piece rather than read out of range.
    f.filler->UpdateGeometryProgress(33);
    EXPECT_EQ(f.filler->GeometryIndex(), 1);
}

TEST(TraceBrushMover, EveryGlideTakesOneOverSpeedWhateverItsLength) {
    for (float length : {0.1f, 5.f}) {
        TraceFixture::Options o;
        o.mover = true;
        TraceFixture f(o);
        f.AddLine({-1, 0}, {1, 0});
        f.Build();
        f.mover->Speed = 2;
        int started = 0, finished = 0;
        f.mover->OnMoveStarted = [&] { ++started; };
        f.mover->OnMoveFinished = [&] { ++finished; };
        f.mover->StartMove(nullptr, {0, 0, 0}, nullptr, {length, 0, 0});
        // Trace input moves the brush a frame at a time while the glide lasts.
        int frames = 0;
        // The limit of 200 frames makes a glide that never ends fail the test instead of hanging
        // it.
        while (f.mover->IsBusy() && frames < 200) {
            f.h.Step();
            ++frames;
        }
        // Speed 2 gives 1 / 2 = 0.5 seconds, about 30 frames, for 0.1 units and for 5 units alike.
        EXPECT_NEAR(frames, 30, 1) << length;
        EXPECT_EQ(started, 1);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(f.painter->BrushObject->Position(), Vector3(length, 0, 0));
    }
}

TEST(TraceBrushMover, AGlideToTheSameSpotOrWithoutSpeedStillEndsWithoutNaN) {
    TraceFixture::Options o;
    o.mover = true;
    TraceFixture f(o);
    f.AddLine({-1, 0}, {1, 0});
    f.Build();
    // A glide of no length has no direction, so an angle worked out from it could be NaN; the z
    // angle is checked for that below.
    f.mover->EnableFollowingPath(90);
    f.mover->StartMove(nullptr, {1, 0, 0}, nullptr, {1, 0, 0});
    // One step is enough here, although a glide with a real distance would take half a second at
    // the fixture's speed of 2.
    f.h.Step();
    EXPECT_FALSE(f.mover->IsBusy());
    Vector3 e = f.painter->BrushObject->LocalEulerAngles();
    EXPECT_FALSE(std::isnan(e.z));

    f.mover->Speed = 0;
    // One over a speed of 0 is no finite time, so the glide must end some other way and log why.
    f.mover->StartMove(nullptr, {0, 0, 0}, nullptr, {1, 0, 0});
    EXPECT_TRUE(f.h.RunUntil([&] { return !f.mover->IsBusy(); }, 200));
    EXPECT_TRUE(f.h.Logged("would never arrive"));
}

TEST(TraceCanvasScaler, ACanvasScaleChangeRefitsThePointsAndTheBrushInTheSameFrame) {
    TraceFixture f;
    f.AddLine({-1, 0}, {1, 0});
    SceneObject* canvasObject = SceneObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    // Added while the root is still inactive, so its fields are set before Build() wakes it.
    auto* scaler = f.root->AddComponent<TraceCanvasScaler>();
    scaler->Canvas = canvas;
    scaler->Container = f.container;
    scaler->Input = f.input;
    scaler->Filler = f.filler;
    scaler->PixelsPerUnit = 1;
    f.Build();
    EXPECT_NEAR(f.container->SegmentsData[0].Points[0].x, -1, 1e-4f);
    canvasObject->GetTransform()->SetLocalScale({2, 2, 1});
    // A single step has to carry the whole chain: the root takes the canvas scale of 2, the points
    // are measured again (-1 becomes -2) and the brush is put on the new start.
    f.h.Step();
    EXPECT_EQ(f.root->GetTransform()->LocalScale(), Vector3(2, 2, 1));
    EXPECT_NEAR(f.container->SegmentsData[0].Points[0].x, -2, 1e-4f);
    EXPECT_NEAR(f.Brush().x, -2, 1e-4f);
    EXPECT_FALSE(f.h.Logged("Can't find"));
}
