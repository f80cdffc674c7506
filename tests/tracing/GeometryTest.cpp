/*
 * Pins down the arithmetic that tracing rests on: how finely curves are cut, which side of a point
 * a touch lies on, the nearest point on a line, and the guard against zero. Most tests call
 * MathHelper directly with values worked out by hand. The last one builds a small figure, moves,
 * turns and flattens it, and checks the world points and length ranges that come out of the
 * container.
 */
#include <gtest/gtest.h>

#include <random>

#include "TraceFixture.h"
#include "tracing/MathHelper.h"

namespace {
// The points come in Bezier order, while the curve's fields name the two middle ones as tangents.
// They are positions, not directions.
Curve MakeCurve(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    Curve c;
    c.Start = p0, c.StartTangent = p1, c.EndTangent = p2, c.End = p3;
    return c;
}
}  // namespace

TEST(TraceGeometry, CurveResolutionFollowsTheFourSquaredDistancesClampedAndTruncated) {
    struct Case {
        const char* what;
        Vector3 p0, p1, p2, p3;
        // The result is kept between 16 and 64. The first case sums to 0.625 and is raised to 16;
        // the one with P3 at height 16 gives 0.5 * (256 + 256) = 256 and is cut to 64; the last
        // gives 0.5 * (36 + 36) = 36.
        int segments;
    };
    const Case cases[] = {
        {"all within a unit", {0, 0, 0}, {0.5f, 0, 0}, {0.5f, 0.5f, 0}, {0, 0.5f, 0}, 16},
        // 0.5 * (|P1-P0|^2 + |P0-P3|^2 + |P1-P3|^2 + |P2-P1|^2) = 0.5 * (9 + 36 + 9 + 0) = 27
        {"in range, only those four distances", {0, 0, 0}, {3, 0, 0}, {3, 0, 0}, {6, 0, 0}, 27},
        // 0.5 * (4 + 25 + 9 + 16.81) = 27.405 truncates to 27
        {"truncated, not rounded", {0, 0, 0}, {2, 0, 0}, {2, 4.1f, 0}, {5, 0, 0}, 27},
        // The distance P2-P3 is not part of the sum: a far P2 counts only through P2-P1.
        {"squared sum of 128 or more", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 16, 0}, 64},
        {"z counts too", {0, 0, 0}, {0, 0, 6}, {0, 0, 6}, {0, 0, 0}, 36},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathHelper::GetCurveSegmentsCount(MakeCurve(c.p0, c.p1, c.p2, c.p3)), c.segments) << c.what;
}

TEST(TraceGeometry, BezierStartsAndEndsOnItsEndPoints) {
    Vector3 p0{1, 2, 0}, p1{5, 9, 0}, p2{-3, 4, 0}, p3{7, -1, 0};
    // Compared exactly: at 0 and 1 the other terms must vanish altogether, so neighbouring pieces
    // meet without a gap.
    EXPECT_EQ(MathHelper::CalculateCubicBezierPoint(0, p0, p1, p2, p3), p0);
    EXPECT_EQ(MathHelper::CalculateCubicBezierPoint(1, p0, p1, p2, p3), p3);
    // At one half the weights are 1, 3, 3 and 1 eighths, which gives x = (1 + 15 - 9 + 7) / 8 =
    // 1.75.
    Vector3 mid = MathHelper::CalculateCubicBezierPoint(0.5f, p0, p1, p2, p3);
    EXPECT_NEAR(mid.x, (p0.x + 3 * p1.x + 3 * p2.x + p3.x) / 8, 1e-5f);
}

TEST(TraceGeometry, HalfSpaceOfThePerpendicularPairIsTheSideOfTheNextPoint) {
    // A fixed seed, so a failure comes back with the same points on the next run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-5, 5);
    int checked = 0;
    for (int i = 0; i < 2000; ++i) {
        Vector2 c{u(rng), u(rng)}, n{u(rng), u(rng)}, q{u(rng), u(rng)};
        // Positive when q lies on n's side of the line through c that stands square to c-n. With c
        // (0, 0), n (2, 0) and q (1, 5) it is 2, however far q is off to the side.
        float side = glm::dot(q - c, n - c);
        if (std::fabs(side) < 1e-2f) continue;  // away from the boundary, where rounding decides
        ++checked;
        EXPECT_EQ(MathHelper::HalfSpace(MathHelper::GetPerpendiculars(c, n), q), side > 0)
            << "c " << c.x << "," << c.y << " n " << n.x << "," << n.y << " q " << q.x << "," << q.y;
    }
    // Makes sure the skipping above has not thrown away most of the samples and left the loop
    // proving little.
    EXPECT_GT(checked, 1900);
    // A zero-length segment has no side.
    for (Vector2 q : {Vector2(0, 0), Vector2(1, 0), Vector2(-3, 2)})
        EXPECT_FALSE(MathHelper::HalfSpace(MathHelper::GetPerpendiculars({1, 1}, {1, 1}), q));
}

TEST(TraceGeometry, NearestPointsClampToTheSegmentAndSurviveZeroLength) {
    EXPECT_EQ(MathHelper::NearestPointOnFiniteLine({2, 2, 0}, {2, 2, 0}, {5, 7, 0}), Vector3(2, 2, 0));
    // The foot of the point falls at -3 on a segment from 0 to 4 and is held at the start; 9 in
    // the next line is held at the end.
    EXPECT_EQ(MathHelper::NearestPointOnFiniteLine({0, 0, 0}, {4, 0, 0}, {-3, 1, 0}), Vector3(0, 0, 0));
    EXPECT_EQ(MathHelper::NearestPointOnFiniteLine({0, 0, 0}, {4, 0, 0}, {9, 1, 0}), Vector3(4, 0, 0));
    EXPECT_EQ(MathHelper::NearestPointOnFiniteLine({0, 0, 0}, {4, 0, 0}, {1.5f, 3, 0}), Vector3(1.5f, 0, 0));
    // Here the second argument is a direction and the result a signed distance along it, with no
    // clamping. From x = 1 to -2 is -3, whatever the length of the direction; a zero direction
    // gives 0.
    EXPECT_FLOAT_EQ(MathHelper::NearestPointOnLine({1, 0, 0}, {2, 0, 0}, {-2, 5, 0}), -3);
    EXPECT_FLOAT_EQ(MathHelper::NearestPointOnLine({1, 0, 0}, {0, 0, 0}, {-2, 5, 0}), 0);
}

TEST(TraceGeometry, NonZeroGuardKeepsTheSignAndPassesLargerValues) {
    EXPECT_FLOAT_EQ(MathHelper::GetNonZeroValue(0), 0.000001f);
    // A tiny negative value is pushed away from zero on its own side, so a division by it keeps
    // its sign. Zero itself counts as positive.
    EXPECT_FLOAT_EQ(MathHelper::GetNonZeroValue(-0.0000001f), -0.000001f);
    EXPECT_FLOAT_EQ(MathHelper::GetNonZeroValue(0.5f), 0.5f);
    // Each component is guarded by itself, and the -2 passes unchanged.
    EXPECT_EQ(MathHelper::GetNonZeroVector({0, -2, 0}), Vector3(0.000001f, -2, 0.000001f));
}

TEST(TraceGeometry, SegmentsAreWorldPolylinesSkippingPlainPiecesAndSurvivingAZeroScale) {
    TraceFixture f;
    f.AddLine({0, 0}, {1, 0});
    // A plain Geometry between them is no piece to trace.
    SceneObject* plain = SceneObject::Create("Plain", f.pieces->GetTransform());
    f.container->Objects.push_back(Ref<Geometry>(plain->AddComponent<Geometry>()));
    f.AddCurve({1, 0}, {1, 1}, {2, 1}, {2, 0}, true);
    f.root->GetTransform()->SetPosition({1, 2, 0});
    f.root->GetTransform()->SetEulerAngles({0, 0, 90});
    // Built only after the root has been moved and turned, since the points are taken in world
    // space.
    f.Build();

    const auto& s = f.container->SegmentsData;
    // Three objects were added but only two are pieces, so the curve has index 1 here and not 2.
    ASSERT_EQ(s.size(), 2u);
    ASSERT_EQ(s[0].Points.size(), 2u);
    EXPECT_NEAR(s[0].Points[1].x, 1, 1e-5f);  // (1, 0) turned a quarter left, then moved
    EXPECT_NEAR(s[0].Points[1].y, 3, 1e-5f);
    // The curve's half sum is 0.5 * (1 + 1 + 2 + 1) = 2.5, raised to 16 segments, which need 17
    // points.
    EXPECT_EQ(s[1].Points.size(), 17u);
    EXPECT_NEAR(s[1].Points.back().x, 1, 1e-5f);
    EXPECT_NEAR(s[1].Points.back().y, 4, 1e-5f);

    // Ranges by 2D length: the line is 1 long, whatever its depth.
    auto ranges = GeometryContainer::BuildRanges(s);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_FLOAT_EQ(ranges[0].Start, 0);
    EXPECT_NEAR(ranges[0].End, 1, 1e-5f);
    // The ranges join end to end, so a length along the whole figure falls into one piece without
    // gaps.
    EXPECT_FLOAT_EQ(ranges[1].Start, ranges[0].End);

    f.root->GetTransform()->SetEulerAngles({0, 0, 0});
    f.root->GetTransform()->SetLocalScale({1, 0, 1});
    // The stored points do not follow the transform by themselves; they are worked out again here.
    f.container->UpdateSegments();
    const auto& squashed = f.container->SegmentsData[1].Points;
    // Flattening takes away the height, but x still runs on from one end to the other, so no two
    // neighbours may fall together and leave a stretch of no length.
    for (size_t i = 0; i + 1 < squashed.size(); ++i) EXPECT_NE(squashed[i], squashed[i + 1]) << i;
}
