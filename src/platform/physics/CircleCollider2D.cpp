/*
 * Hands the circle's offset and radius to ShapeSet with the body-relative frame, and adds the
 * radius to the shape key.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/physics/ShapeSet.h"

void CircleCollider2D::Reflect(ClassBuilder<CircleCollider2D>& t) {
    t.Base<Collider2D>().Field("radius", &CircleCollider2D::radius);
}

void CircleCollider2D::BuildShapes(const Affine2D& toBody, ShapeSet& out) {
    out.AddCircle(toBody, offset, radius);
}

void CircleCollider2D::AppendShapeKey(std::vector<float>& key) const {
    key.push_back(radius);
}
