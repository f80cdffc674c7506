#pragma once
#include <cmath>

#include "platform/core/Math.h"

class Transform;

// The x/y projection of an object's world matrix, which is all 2D physics sees of it: a
// picture turned about y to face the camera becomes narrower, one turned edge-on vanishes.
// p' = c0 * p.x + c1 * p.y + t.
struct Affine2D {
    Vector2 c0{1, 0};
    Vector2 c1{0, 1};
    Vector2 t{0, 0};

    static Affine2D Of(const Transform& transform);
    // The rigid frame (position, angle in radians) of a Box2D body.
    static Affine2D Rigid(Vector2 position, float angle);

    Vector2 Apply(Vector2 p) const { return c0 * p.x + c1 * p.y + t; }
    Vector2 ApplyVector(Vector2 v) const { return c0 * v.x + c1 * v.y; }
    // This frame seen from inside a rigid frame (position, angle): R(-angle) * (this - position).
    Affine2D RelativeTo(Vector2 position, float angle) const;
    // The angle of the projected x axis (radians); 0 when the projection has collapsed.
    float Angle() const;
    float ScaleX() const { return std::hypot(c0.x, c0.y); }
    float ScaleY() const { return std::hypot(c1.x, c1.y); }
    bool Finite() const;
    // Equal up to float noise, so a body written back from Box2D does not rebuild its shapes.
    bool Near(const Affine2D& o) const;
};
