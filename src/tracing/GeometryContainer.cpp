/*
 * Turns a figure's authored pieces into world-space polylines and measures where each lies along
 * the whole path. Setting UpdateSegmentsData asks for a rebuild at the next Update, while
 * UpdateSegments does it at once. The polylines are a snapshot: moving the object afterwards does
 * not change them until another rebuild.
 */
#include "tracing/GeometryContainer.h"

#include <algorithm>

#include "tracing/MathHelper.h"

void GeometryContainer::Reflect(ClassBuilder<GeometryContainer>& t) {
    t.Field("Objects", &GeometryContainer::Objects)
        .Field("UpdateSegmentsData", &GeometryContainer::UpdateSegmentsData)
        .Method("UpdateSegments", &GeometryContainer::UpdateSegments);
}

void GeometryContainer::Update() {
    if (!UpdateSegmentsData) return;
    UpdateSegmentsData = false;
    UpdateSegments();
}

void GeometryContainer::UpdateSegments() {
    Transform* t = GetTransform();
    const Vector3 position = t->Position();
    const Quaternion rotation = t->Rotation();
    // The whole scale down from the root, not just this object's: a figure inside a scaled frame
    // (the phone's glass) must still have its points on its picture. Without scaled parents
    // both are the same.
    const Vector3 scale = MathHelper::GetNonZeroVector(t->LossyScale());
    auto world = [&](Vector3 p) { return MathHelper::TransformPoint(p, rotation, scale, position); };

    std::vector<GeometryData> segments;
    for (const Ref<Geometry>& ref : Objects) {
        Geometry* g = ref.Get();
        if (!g) continue;
        GeometryData data{ref, {}};
        switch (g->CurveType()) {
            case Geometry::Type::Curve: {
                auto* c = static_cast<Curve*>(g);
                // Transforming the four control points once gives the same curve as transforming
                // each sample, since scaling, rotating and shifting carry a Bezier curve along
                // with its control points.
                Vector3 p0 = world(c->Start), p1 = world(c->StartTangent), p2 = world(c->EndTangent),
                        p3 = world(c->End);
                int n = MathHelper::GetCurveSegmentsCount(*c);
                data.Points.reserve(static_cast<size_t>(n) + 1);
                for (int i = 0; i <= n; ++i)
                    data.Points.push_back(MathHelper::CalculateCubicBezierPoint(
                        static_cast<float>(i) / static_cast<float>(n), p0, p1, p2, p3));
                break;
            }
            case Geometry::Type::Line:
            case Geometry::Type::Dot:
                data.Points = {world(g->Start), world(g->End)};
                break;
            default:
                // Inside the switch, continue acts on the surrounding loop and skips the
                // push_back; a break would add a piece without points.
                continue;
        }
        segments.push_back(std::move(data));
    }
    SegmentsData = std::move(segments);
    ++_version;
}

float GeometryContainer::PlanarLength(const std::vector<Vector3>& points, size_t upToPoint) {
    float length = 0;
    // upToPoint is a point index, clamped to the last one, so BuildRanges may pass the size. For
    // (0, 0), (3, 4), (3, 10), index 1 gives 5, and 3 is clamped to 2 and gives 11. An empty list
    // gives 0.
    size_t last = std::min(upToPoint, points.empty() ? 0 : points.size() - 1);
    for (size_t i = 0; i < last; ++i) length += glm::length(Vector2(points[i + 1]) - Vector2(points[i]));
    return length;
}

std::vector<GeometryRange> GeometryContainer::BuildRanges(const std::vector<GeometryData>& segments) {
    std::vector<GeometryRange> ranges;
    ranges.reserve(segments.size());
    float start = 0;
    // Ranges join end to end, and the distance between separate pieces is not counted: lengths 4
    // and 2 give 0 to 4 and 4 to 6.
    for (const GeometryData& d : segments) {
        float length = PlanarLength(d.Points, d.Points.size());
        ranges.push_back({start, start + length, d.Object});
        start += length;
    }
    return ranges;
}
