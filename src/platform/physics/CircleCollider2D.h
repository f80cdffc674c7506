#pragma once
#include "platform/physics/Collider2D.h"

// A circle; under a non-uniform scale it takes the larger of the two axis scales.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    static void Reflect(ClassBuilder<CircleCollider2D>& t);

protected:
    void BuildShapes(const Affine2D& toBody, ShapeSet& out) override;
    void AppendShapeKey(std::vector<float>& key) const override;
};
