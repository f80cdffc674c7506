/*
 * Turns the box into a four-corner convex shape and adds its size to the shape key.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/physics/ShapeSet.h"

void BoxCollider2D::Reflect(ClassBuilder<BoxCollider2D>& t) {
    t.Base<Collider2D>().Field("size", &BoxCollider2D::size);
}

void BoxCollider2D::BuildShapes(const Affine2D& toBody, ShapeSet& out) {
    // The absolute value keeps the corners counter-clockwise for a negative size; (-2, 1) gives
    // half sides 1 and 0.5.
    Vector2 h = glm::abs(size) * 0.5f;
    out.AddConvex(toBody, {offset + Vector2(-h.x, -h.y), offset + Vector2(h.x, -h.y),
                           offset + Vector2(h.x, h.y), offset + Vector2(-h.x, h.y)});
}

void BoxCollider2D::AppendShapeKey(std::vector<float>& key) const {
    key.insert(key.end(), {size.x, size.y});
}
