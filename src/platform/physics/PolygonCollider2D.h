#pragma once
#include "platform/physics/Collider2D.h"

// A closed outline in collider space (offset added), convex or not, in either winding. Box2D
// only takes small convex polygons, so the outline is split into convex pieces once per change
// of `points`; an outline that crosses itself is logged and its convex hull is used instead.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    static void Reflect(ClassBuilder<PolygonCollider2D>& t);

    // The convex pieces the outline was split into (for tests and debug drawing).
    const std::vector<std::vector<Vector2>>& ConvexPieces();

protected:
    void BuildShapes(const Affine2D& toBody, ShapeSet& out) override;
    void AppendShapeKey(std::vector<float>& key) const override;

private:
    void Decompose();

    std::vector<Vector2> _decomposedFrom;
    std::vector<std::vector<Vector2>> _pieces;
    bool _decomposed = false;
};
