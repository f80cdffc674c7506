#pragma once
#include <vector>

#include "platform/core/Math.h"

// Box2D takes convex polygons of at most eight vertices; a polygon collider's outline may be
// concave and long. This splits an outline (either winding) into convex, counter-clockwise pieces
// of at most `maxVertices` vertices: ear clipping, then neighbouring pieces merged back while the
// union stays convex. Less than three distinct corners (or no area) gives no pieces.
struct PolygonDecomposition {
    std::vector<std::vector<Vector2>> pieces;
    // The outline crosses itself, so no decomposition exists: the pieces cover its convex hull.
    bool selfIntersecting = false;
};

PolygonDecomposition DecomposePolygon(const std::vector<Vector2>& outline, int maxVertices);

// Counter-clockwise, without collinear points.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points);
