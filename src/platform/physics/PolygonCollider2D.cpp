/*
 * Turns a collider's outline into Box2D shapes by way of a cached split into convex pieces.
 * BuildShapes and ConvexPieces both go through Decompose first, so neither sees pieces of an older
 * outline.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <box2d/b2_settings.h>

#include "platform/core/Log.h"
#include "platform/physics/PolygonDecomposition.h"
#include "platform/physics/ShapeSet.h"

void PolygonCollider2D::Reflect(ClassBuilder<PolygonCollider2D>& t) {
    t.Base<Collider2D>().Field("points", &PolygonCollider2D::points);
}

const std::vector<std::vector<Vector2>>& PolygonCollider2D::ConvexPieces() {
    Decompose();
    return _pieces;
}

void PolygonCollider2D::Decompose() {
    // Compares with a copy of the corners because `points` is a public field that can be edited
    // without any call here.
    if (_decomposed && _decomposedFrom == points) return;
    _decomposed = true;
    _decomposedFrom = points;
    PolygonDecomposition d = DecomposePolygon(points, b2_maxPolygonVertices);
    if (d.selfIntersecting)
        LogSink::Warning("PolygonCollider2D on '" + Name() + "': the outline of " +
                         std::to_string(points.size()) + " points crosses itself; its convex hull is used");
    _pieces = std::move(d.pieces);
}

void PolygonCollider2D::BuildShapes(const Affine2D& toBody, ShapeSet& out) {
    Decompose();
    std::vector<Vector2> shifted;
    for (const auto& piece : _pieces) {
        shifted.clear();
        // The offset is added after the split, so changing it reuses the cached pieces.
        for (Vector2 p : piece) shifted.push_back(p + offset);
        out.AddConvex(toBody, shifted);
    }
}

void PolygonCollider2D::AppendShapeKey(std::vector<float>& key) const {
    for (Vector2 p : points) key.insert(key.end(), {p.x, p.y});
}
