/*
 * Moves collider outlines into the body's frame and collects them as Box2D shapes. Each Add method
 * checks its input after the transform, since scaling can collapse a shape that had a size before.
 * A rejected polygon or circle adds nothing, while a line only loses the points that fail.
 */
#include "platform/physics/ShapeSet.h"
#include "platform/physics/B2Convert.h"

#include <box2d/b2_common.h>

#include <algorithm>

namespace {
// Corners closer than this are one corner; Box2D welds at half of it and must find them apart.
constexpr float kWeld = b2_linearSlop;
// Smallest polygon area (and circle radius) worth a fixture; far below anything drawn on screen.
constexpr float kMinArea = b2_linearSlop * b2_linearSlop;
constexpr float kMinRadius = 0.5f * b2_linearSlop;

bool Finite(b2Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

void ShapeSet::AddConvex(const Affine2D& toBody, const std::vector<Vector2>& corners) {
    b2Vec2 pts[b2_maxPolygonVertices];
    int n = 0;
    for (const Vector2& c : corners) {
        if (n == b2_maxPolygonVertices) return;
        b2Vec2 p = ToB2(toBody.Apply(c));
        // NaN has to be caught here: its distance compares false with the limit, so the weld test
        // would take it for a distinct corner.
        if (!Finite(p)) return;
        bool distinct = std::none_of(
            pts, pts + n, [&](const b2Vec2& q) { return b2DistanceSquared(p, q) < kWeld * kWeld; });
        if (distinct) pts[n++] = p;
    }
    if (n < 3) return;
    float area = 0;
    for (int i = 0; i < n; ++i) area += b2Cross(pts[i], pts[(i + 1) % n]);
    // The sum is twice the area, and negative for a clockwise or mirrored outline, hence fabs.
    if (std::fabs(area) / 2 <= kMinArea) return;
    b2PolygonShape shape;
    shape.Set(pts, n);
    polygons.push_back(shape);
}

void ShapeSet::AddCircle(const Affine2D& toBody, Vector2 center, float radius) {
    // With radius 0.5 and scales 2 and 3 the circle gets 1.5.
    float r = std::fabs(radius) * std::max(toBody.ScaleX(), toBody.ScaleY());
    b2Vec2 p = ToB2(toBody.Apply(center));
    if (!std::isfinite(r) || r < kMinRadius || !Finite(p)) return;
    b2CircleShape shape;
    shape.m_p = p;
    shape.m_radius = r;
    circles.push_back(shape);
}

void ShapeSet::AddEdges(const Affine2D& toBody, const std::vector<Vector2>& points) {
    bool have = false;
    b2Vec2 last{0, 0};
    for (const Vector2& point : points) {
        b2Vec2 p = ToB2(toBody.Apply(point));
        if (!Finite(p)) continue;
        if (!have) {
            last = p;
            have = true;
            continue;
        }
        // Measured from the last kept point, so short steps add up until they reach kWeld.
        if (b2DistanceSquared(p, last) < kWeld * kWeld) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(last, p);
        edges.push_back(edge);
        last = p;
    }
}

void ShapeSet::Clear() {
    polygons.clear();
    circles.clear();
    edges.clear();
}
