/*
 * Feeds a collider's polyline to Box2D as edges, and its points to the shape key, so moving a
 * point rebuilds the fixtures.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/physics/ShapeSet.h"

void EdgeCollider2D::Reflect(ClassBuilder<EdgeCollider2D>& t) {
    t.Base<Collider2D>().Field("points", &EdgeCollider2D::points);
}

void EdgeCollider2D::BuildShapes(const Affine2D& toBody, ShapeSet& out) {
    std::vector<Vector2> shifted;
    shifted.reserve(points.size());
    // `toBody` leaves the offset out, so it is added here.
    for (Vector2 p : points) shifted.push_back(p + offset);
    out.AddEdges(toBody, shifted);
}

void EdgeCollider2D::AppendShapeKey(std::vector<float>& key) const {
    for (Vector2 p : points) key.insert(key.end(), {p.x, p.y});
}
