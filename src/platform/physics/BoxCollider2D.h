/*
 * A rectangle centred on the collider's offset, with size giving its full side lengths in local
 * units.
 */
#pragma once
#include "platform/physics/Collider2D.h"

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

    static void Reflect(ClassBuilder<BoxCollider2D>& t);

protected:
    void BuildShapes(const Affine2D& toBody, ShapeSet& out) override;
    void AppendShapeKey(std::vector<float>& key) const override;
};
