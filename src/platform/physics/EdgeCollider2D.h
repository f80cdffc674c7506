#pragma once
#include "platform/physics/Collider2D.h"

// An open line through `points` (collider space, offset added), solid from both sides. It has no
// inside: OverlapPoint never hits it, shapes crossing it do.
class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};

    static void Reflect(ClassBuilder<EdgeCollider2D>& t);

protected:
    void BuildShapes(const Affine2D& toBody, ShapeSet& out) override;
    void AppendShapeKey(std::vector<float>& key) const override;
};
