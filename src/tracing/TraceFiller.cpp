/*
 * Turns a share of the figure's length, or a piece index, into painted strokes with the brush
 * placed at their end. Both ways in set geometryIndex and pointIndex first and then call Paint,
 * which clears the painter, gathers the points of pieces that run on from one another and hands
 * these runs to Draw. Draw reads the two indices for the brush angle, so they must be set before
 * Paint is called.
 */
#include "tracing/TraceFiller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "tracing/TracePainter.h"

void TraceFiller::Reflect(ClassBuilder<TraceFiller>& t) {
    t.Field("TracePainter", &TraceFiller::TracePainter)
        .Field("GeometryContainer", &TraceFiller::GeometryContainer)
        .Method("UpdateProgress", static_cast<void (TraceFiller::*)(float)>(&TraceFiller::UpdateProgress))
        .Method("UpdateGeometryProgress", &TraceFiller::UpdateGeometryProgress);
}

namespace {
Vector2 Flat(Vector3 v) {
    return {v.x, v.y};
}
}  // namespace

// Without a container the ranges end up empty, which UpdateProgress takes as nothing to paint.
// UpdateProgress runs this once, on its first call; after the points change it has to be called
// again to measure them anew.
void TraceFiller::Init() {
    geometryRanges = GeometryContainer ? GeometryContainer::BuildRanges(GeometryContainer->SegmentsData)
                                       : std::vector<GeometryRange>{};
}

void TraceFiller::UpdateProgress(float progress) {
    int geometry = 0, point = 0;
    UpdateProgress(progress, geometry, point);
}

void TraceFiller::UpdateProgress(float progress, int& geometry, int& point) {
    if (!inited) {
        Init();
        inited = true;
    }
    geometry = point = 0;
    if (!GeometryContainer || GeometryContainer->SegmentsData.empty() || geometryRanges.empty()) return;
    const auto& segments = GeometryContainer->SegmentsData;
    // The smaller size keeps an index valid in both lists if the figure has changed since the
    // ranges were built.
    const int count = static_cast<int>(std::min(segments.size(), geometryRanges.size()));
    const float L = std::clamp(progress, 0.f, 1.f) * geometryRanges[static_cast<size_t>(count - 1)].End;

    // At progress 1, L equals the End of the last range and no half-open range holds it, so the
    // last piece is the default.
    int k = count - 1;
    for (int i = 0; i < count; ++i)
        if (geometryRanges[static_cast<size_t>(i)].Start <= L &&
            L < geometryRanges[static_cast<size_t>(i)].End) {
            k = i;
            break;
        }
    const auto& points = segments[static_cast<size_t>(k)].Points;
    int matchIndex = 0;
    std::optional<Vector2> partial;
    float h = geometryRanges[static_cast<size_t>(k)].Start;
    // The last edge that matches wins. With points at lengths 0, 4 and 10 and L = 7, the second
    // edge matches: the partial point lies (7 - 4) / 6 = 0.5 along it and matchIndex is 1. Eps
    // lets the final edge match when rounding leaves its sum just short of L. If L is the very
    // start of the piece, nothing matches and point 0 alone is painted.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector2 a = Flat(points[i]), b = Flat(points[i + 1]);
        const float l = glm::length(b - a);
        // A zero-length segment has no share to give and would divide by zero.
        if (l > 0 && h < L && h + l >= L - Eps) {
            partial = a + (b - a) * ((L - h) / l);
            matchIndex = static_cast<int>(i);
        }
        h += l;
    }
    geometry = geometryIndex = k;
    point = pointIndex = matchIndex;
    Paint(k, matchIndex, partial);
}

void TraceFiller::UpdateGeometryProgress(int geometry) {
    if (!GeometryContainer || GeometryContainer->SegmentsData.empty()) return;
    const int last = static_cast<int>(GeometryContainer->SegmentsData.size()) - 1;
    geometryIndex = std::clamp(geometry, 0, last);
    pointIndex = 0;
    Paint(geometryIndex, 0, std::nullopt);
}

void TraceFiller::Paint(int k, int lastPoint, std::optional<Vector2> partial) {
    if (!TracePainter) return;
    TracePainter->Clear();
    const auto& segments = GeometryContainer->SegmentsData;
    std::vector<Vector2> list;
    for (int g = 0; g <= k && g < static_cast<int>(segments.size()); ++g) {
        const GeometryData& d = segments[static_cast<size_t>(g)];
        // A piece that does not continue the one before, or has no Object, closes the run gathered
        // so far, so no line is painted across the gap. Each closed run also moves the brush; the
        // final Draw leaves it at the reached point.
        if (!d.Object || !d.Object->ShouldContinue) {
            Draw(list, std::nullopt);
            list.clear();
        }
        if (g == k) {
            for (int i = 0; i <= lastPoint && i < static_cast<int>(d.Points.size()); ++i)
                list.push_back(Flat(d.Points[static_cast<size_t>(i)]));
            if (partial) list.push_back(*partial);
            break;
        }
        for (const Vector3& p : d.Points) list.push_back(Flat(p));
    }
    Draw(list, std::nullopt);
}

void TraceFiller::Draw(std::vector<Vector2>& list, std::optional<Vector2> point) {
    if (point) list.push_back(*point);
    if (list.empty() || !TracePainter) return;
    if (Transform* brush = TracePainter->BrushObject.Get()) {
        brush->SetPosition({list.back().x, list.back().y, brush->Position().z});
        if (TracePainter->SetBrushAngleFollowPath() && GeometryContainer) {
            const auto& segments = GeometryContainer->SegmentsData;
            const auto& points = segments[static_cast<size_t>(geometryIndex)].Points;
            const size_t i =
                static_cast<size_t>(std::clamp(pointIndex, 0, static_cast<int>(points.size()) - 1));
            Vector3 c = points[i];
            // At the end of a piece the heading comes from point 1 of the next one. At the end of
            // the figure n equals c, and atan2(0, 0) leaves just the offset.
            Vector3 n = i + 1 < points.size() ? points[i + 1]
                        : static_cast<size_t>(geometryIndex) + 1 < segments.size() &&
                                segments[static_cast<size_t>(geometryIndex) + 1].Points.size() > 1
                            ? segments[static_cast<size_t>(geometryIndex) + 1].Points[1]
                            : points.back();
            Vector3 e = brush->LocalEulerAngles();
            brush->SetLocalEulerAngles(
                {e.x, e.y,
                 glm::degrees(std::atan2(c.y - n.y, c.x - n.x)) + TracePainter->BrushAngleOffset()});
        }
    }
    TracePainter->AddToRenderQueue(list);
}
