/*
 * Measures distance, overlap and bounds of Box2D shapes without the skin radius of polygons and
 * edges. ExactOverlap is a threshold on ExactDistance; ExactBounds walks the vertices itself.
 */
#include "platform/physics/ShapeTests.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_common.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>

b2DistanceOutput ExactDistance(const b2Shape& a, const b2Transform& xa, const b2Shape& b,
                               const b2Transform& xb) {
    b2DistanceInput in;
    in.proxyA.Set(&a, 0);
    in.proxyB.Set(&b, 0);
    // A circle's radius is its real size and stays; for the other types it is only the skin.
    if (a.GetType() != b2Shape::e_circle) in.proxyA.m_radius = 0;
    if (b.GetType() != b2Shape::e_circle) in.proxyB.m_radius = 0;
    in.transformA = xa;
    in.transformB = xb;
    // Subtracts the radii left above: circles of radius 0.5 with centres 3 apart give 2.
    in.useRadii = true;
    b2SimplexCache cache;
    // A zero count makes b2Distance start afresh instead of reading the cache's unset indices.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out;
}

bool ExactOverlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
    // The limit is just above zero, so shapes that merely touch count as overlapping.
    return ExactDistance(a, xa, b, xb).distance < 10.0f * b2_epsilon;
}

Rect ExactBounds(const b2Shape& shape, const b2Transform& xf) {
    // Inverted limits, so the first point sets both. A circle of radius 0.5 at (2,1) ends as {1.5,
    // 0.5, 1, 1}.
    b2Vec2 lo(b2_maxFloat, b2_maxFloat), hi(-b2_maxFloat, -b2_maxFloat);
    auto add = [&](b2Vec2 p, float r) {
        lo = b2Min(lo, p - b2Vec2(r, r));
        hi = b2Max(hi, p + b2Vec2(r, r));
    };
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            auto& c = static_cast<const b2CircleShape&>(shape);
            add(b2Mul(xf, c.m_p), c.m_radius);
            break;
        }
        case b2Shape::e_polygon: {
            auto& p = static_cast<const b2PolygonShape&>(shape);
            for (int i = 0; i < p.m_count; ++i) add(b2Mul(xf, p.m_vertices[i]), 0);
            break;
        }
        case b2Shape::e_edge: {
            auto& e = static_cast<const b2EdgeShape&>(shape);
            add(b2Mul(xf, e.m_vertex1), 0);
            add(b2Mul(xf, e.m_vertex2), 0);
            break;
        }
        default: {
            b2AABB box;
            shape.ComputeAABB(&box, xf, 0);
            add(box.lowerBound, 0);
            add(box.upperBound, 0);
        }
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
