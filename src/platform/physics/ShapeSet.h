#pragma once
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <vector>

#include "platform/physics/Affine2D.h"

// The shapes of one collider in its body's frame, ready to become fixtures. Pieces that have
// collapsed (a zero scale, a box of no size, an object turned edge-on) are left out, because
// Box2D asserts on them; they come back once the transform gives them an area again.
struct ShapeSet {
    std::vector<b2PolygonShape> polygons;
    std::vector<b2CircleShape> circles;
    std::vector<b2EdgeShape> edges;

    // A convex outline (either winding, at most b2_maxPolygonVertices corners) in collider space.
    void AddConvex(const Affine2D& toBody, const std::vector<Vector2>& corners);
    // A circle in collider space; its radius grows with the larger of the two axis scales.
    void AddCircle(const Affine2D& toBody, Vector2 center, float radius);
    // An open line through the points, one two-sided edge per segment.
    void AddEdges(const Affine2D& toBody, const std::vector<Vector2>& points);

    bool Empty() const { return polygons.empty() && circles.empty() && edges.empty(); }
    void Clear();
};
