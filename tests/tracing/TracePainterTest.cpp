/*
 * Checks the stamp renderer and the painter on the CPU mask, where painted pixels can be read
 * back. The first two tests drive a TraceBrushRenderer through Stamps, in picture pixels. The
 * others use a TraceFixture, where world positions are queued on the painter and reach the mask at
 * the next step. Expected counts follow from the 8 x 8 stamp, from one stamp per mask pixel of
 * length, and from the quality number, which divides the picture size to give the mask size.
 */
#include <gtest/gtest.h>

#include "TraceFixture.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace {
// A stamp renderer on the CPU mask for a picture of `w` x `h` pixels, stamping a solid 8 x 8
// brush.
struct Stamps {
    Stamps(int w, int h, int quality) {
        auto brush = Material::Create("Trace/BrushStamp");
        brush->SetMainTexture(Texture::FromImage(Image(8, 8, 0xffffffffu), "stamp"));
        r.Init(quality, brush);
        r.SetImage({static_cast<float>(w), static_cast<float>(h)});
        // Comes last because the mask size depends on both the quality and the picture size set
        // above.
        r.CreateMask(false);
    }
    // StampsDrawn() is a running total, so the stamps of one draw are the difference around it.
    uint64_t Drawn(const std::function<void(TraceBrushRenderer&)>& draw) {
        uint64_t before = r.StampsDrawn();
        draw(r);
        return r.StampsDrawn() - before;
    }
    TraceBrushRenderer r;
};
}  // namespace

TEST(TracePainter, StampsAreOneMaskPixelApartAndNeverMoreThanAMeshHolds) {
    struct Case {
        const char* what;
        int quality;
        std::function<void(TraceBrushRenderer&)> draw;
        uint64_t stamps, meshes;
    };
    const Case cases[] = {
        {"two equal positions: one stamp", 1,
         [](auto& r) {
             r.DrawLines({{5, 5}, {5, 5}});
         },
         1, 1},
        {"a line's end gets no stamp", 1,
         [](auto& r) {
             // Stamps fall on 0 to 9; one on the end as well would make 11.
             r.DrawLine({0, 0}, {10, 0});
         },
         10, 1},
        {"low quality: a 100 pixel line gets 25", 4,
         [](auto& r) {
             // At quality 4 a mask pixel covers 4 picture pixels, so 100 / 4 = 25.
             r.DrawLine({0, 0}, {100, 0});
         },
         25, 1},
        {"a zero line still marks its spot", 1,
         [](auto& r) {
             r.DrawLine({3, 3}, {3, 3});
         },
         1, 1},
        {"a line longer than 16384 mask pixels is spread over 16384", 1,
         [](auto& r) {
             // The stamps are spaced wider, about 2.4 pixels apart, so the single line still fits
             // into one mesh.
             r.DrawLine({0, 0}, {40000, 0});
         },
         16384, 1},
        {"a long list is split into meshes and none of it is lost", 1,
         [](auto& r) {
             // 20000 + 15000 = 35000 stamps, which is more than two meshes of 16384 can hold, so a
             // third is needed. Unlike the single line above, the list keeps its spacing of one
             // pixel.
             r.DrawLines({{0, 0}, {20000, 0}, {20000, 15000}});
         },
         35000, 3},
        {"a hole is one stamp", 2,
         [](auto& r) {
             r.DrawHole({50, 50});
         },
         1, 1},
    };
    for (const Case& c : cases) {
        Stamps s(1024, 512, c.quality);
        const uint64_t meshes = s.r.MeshesDrawn();
        EXPECT_EQ(s.Drawn(c.draw), c.stamps) << c.what;
        EXPECT_EQ(s.r.MeshesDrawn() - meshes, c.meshes) << c.what;
        // A stamp takes 4 vertices, and 16384 x 4 = 65536 is as many as the 16-bit indices of a
        // mesh can address.
        EXPECT_LE(s.r.LastMesh().vertices.size(), 4u * TraceBrushRenderer::MaxStamps) << c.what;
    }
    Stamps low(1024, 512, 4);
    EXPECT_EQ(low.r.MaskWidth(), 256);
    EXPECT_EQ(low.r.MaskHeight(), 128);
}

TEST(TracePainter, OneStampIsAQuadInTargetSpaceWithItsCornersInOrder) {
    Stamps s(100, 50, 1);
    s.r.SetBrushScale({2, 1});
    s.r.DrawHole({50, 25});
    const Mesh& m = s.r.LastMesh();
    ASSERT_EQ(m.vertices.size(), 4u);
    // 8 x 8 stamp scaled (2, 1) on a 100 x 50 picture, centred at (50, 25).
    const float x0 = (50 - 8.f) / 100, x1 = (50 + 8.f) / 100, y0 = (25 - 4.f) / 50, y1 = (25 + 4.f) / 50;
    // Clockwise from the top left with y pointing up; the two index triples below share the
    // diagonal from corner 0 to corner 2.
    const Vector3 corners[] = {{x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}};
    const Vector2 uv[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(m.vertices[i].x, corners[i].x, 1e-6f) << i;
        EXPECT_NEAR(m.vertices[i].y, corners[i].y, 1e-6f) << i;
        EXPECT_EQ(m.uv[i], uv[i]) << i;
    }
    EXPECT_EQ(m.indices, (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));
    // On the CPU mask the quad covers exactly its pixels.
    EXPECT_EQ(s.r.MaskAt(50, 25), 255);
    // The quad spans x 42 to 58 and y 21 to 29. The lower edge is included and the upper one is
    // not, so column 42 is painted while row 29 is empty.
    EXPECT_EQ(s.r.MaskAt(42, 25), 255);
    EXPECT_EQ(s.r.MaskAt(41, 25), 0);
    EXPECT_EQ(s.r.MaskAt(50, 29), 0);
}

TEST(TracePainter, QueuedPositionsReachTheMaskAtTheNextPassAndFillAndClearWork) {
    TraceFixture f;
    f.AddLine({-1, 0}, {1, 0});
    f.Build();
    EXPECT_EQ(f.CoveredMaskPixels(), 0);
    // Fewer than two positions paint nothing.
    f.painter->AddToRenderQueue({{0, 0}});
    f.painter->AddToRenderQueue({});
    EXPECT_EQ(f.painter->QueuedLists(), 0u);
    f.painter->AddToRenderQueue({{-1, 0}, {1, 0}});
    EXPECT_EQ(f.painter->QueuedLists(), 1u);
    EXPECT_EQ(f.CoveredMaskPixels(), 0);
    f.h.Step();
    // A 2-unit line on a 4-unit, 400-pixel picture: 200 stamps of 8 pixels from x 100 to 300.
    EXPECT_EQ(f.painter->Renderer().MaskAt(200, 200), 255);
    EXPECT_EQ(f.painter->Renderer().MaskAt(200, 210), 0);
    // The 200 stamps each sit one pixel further on, so together they cover 199 + 8 = 207 columns,
    // 8 rows high.
    EXPECT_EQ(f.CoveredMaskPixels(), 207 * 8);

    // While drawing is off, lists wait for the next allowed pass.
    f.painter->SetCanDraw(false);
    f.painter->AddToRenderQueue({{-1, 1}, {1, 1}});
    f.h.Step();
    EXPECT_EQ(f.painter->Renderer().MaskAt(200, 300), 0);
    f.painter->SetCanDraw(true);
    f.h.Step();
    EXPECT_EQ(f.painter->Renderer().MaskAt(200, 300), 255);

    f.painter->Fill();
    EXPECT_EQ(f.CoveredMaskPixels(), 400 * 400);
    f.painter->Clear();
    // Fill() covers the mask at once, but Clear() waits for the next pass, so the mask is still
    // full here.
    EXPECT_EQ(f.CoveredMaskPixels(), 400 * 400);
    f.h.Step();
    EXPECT_EQ(f.CoveredMaskPixels(), 0);
}

TEST(TracePainter, PaintLandsUnderTheBrushAfterTheFigureIsRescaled) {
    TraceFixture f;
    f.AddLine({-1, 0}, {1, 0});
    f.Build();
    // Half the size after the first frame: a world point must still find its place in the picture.
    f.root->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
    // The picture is now 2 units wide, so a unit is 200 pixels and (1, 1) lands on 400. Using the
    // size from before the rescale would give 300.
    Vector2 corner = f.painter->ToTexture({1, 1});  // the picture's top-right corner now
    EXPECT_NEAR(corner.x, 400, 1e-2f);
    EXPECT_NEAR(corner.y, 400, 1e-2f);
    Vector2 centre = f.painter->ToTexture({0, 0});
    EXPECT_NEAR(centre.x, 200, 1e-2f);
}

TEST(TracePainter, BrushMovementPaintsOnlyWhenAskedTo) {
    TraceFixture f;
    f.AddLine({-1, 0}, {1, 0});
    f.Build();
    f.painter->BrushObject->SetPosition({0, 1, 0});
    f.h.Step();
    EXPECT_EQ(f.CoveredMaskPixels(), 0);
    f.painter->SetCanFillByPositions(true);
    f.painter->BrushObject->SetPosition({0.5f, 1, 0});
    f.h.Step();
    f.painter->BrushObject->SetPosition({1, 1, 0});
    f.h.Step();
    // Pixel 275 lies midway between the brush positions at 250 and 300, too far from either for an
    // 8-pixel stamp, so the path between them must have been painted.
    EXPECT_EQ(f.painter->Renderer().MaskAt(275, 300), 255);
    // An extra pass on request stamps the brush where it stands.
    f.painter->UpdateOnce = true;
    f.h.Step();
    // The request holds for one pass and then resets itself.
    EXPECT_FALSE(f.painter->UpdateOnce);
}
